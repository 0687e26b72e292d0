#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kit_test_named_ids/named_ids.h"

using namespace SOUI;

namespace {

TEST(GeneratedNamedIdTest, LayoutAndCodeNamesSortedWithFixedAndGeneratedIds) {
  ASSERT_EQ(kTestNamedIdsCount, 12);
  const std::pair<const wchar_t*, int> expected[] = {
      {L"AudioInputDeviceVolume", 65536}, {L"_name_start", 65535}, {L"btn_cancel", 65537}, {L"btn_ok", 65538},
      {L"col1", 510},                      {L"col2", 511},          {L"col3", 512},         {L"col4", 513},
      {L"col5", 514},                      {L"from_code", 65539},   {L"mainWindow", 65540}, {L"zeta", 65541},
  };
  std::vector<std::wstring> order;
  for (int i = 0; i < kTestNamedIdsCount; ++i) order.push_back(kTestNamedIds[i].name);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  SNamedID::InitXmlNamedID(kTestNamedIds, kTestNamedIdsCount, TRUE);
  for (const auto& [name, id] : expected) EXPECT_EQ(SNamedID::Name2ID(name), id);
}

TEST(GeneratedNamedIdTest, ControlNamesPointIntoTheTableWithoutCapitalInitials) {
  ASSERT_EQ(kTestNamedIdsControlNamesCount, kTestNamedIdsCount - 1);
  for (int i = 0; i < kTestNamedIdsControlNamesCount; ++i)
    EXPECT_EQ(kTestNamedIdsControlNames[i], kTestNamedIds[i + 1].name) << i;
}

}  // namespace
