#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

#include "velmaris_named_id_table/named_ids.h"

using namespace SOUI;

namespace {

constexpr int kFirstGeneratedId = 65536;

std::vector<std::wstring> TableNames() {
  std::vector<std::wstring> names;
  for (int i = 0; i < kNamedIdTableCount; ++i) names.push_back(kNamedIdTable[i].name);
  return names;
}

TEST(ProgramNamedIds, SortedOrdinallyWithUniqueIdsAndFixedIdsKept) {
  const std::vector<std::wstring> names = TableNames();
  // Ordinal order puts capital initials before "_name_start" and that before lower-case names.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  EXPECT_EQ(names.front(), L"AudioInputDeviceVolume");
  EXPECT_EQ(names[2], L"_name_start");

  SNamedID::InitXmlNamedID(kNamedIdTable, kNamedIdTableCount, TRUE);
  const std::pair<const wchar_t*, int> fixed[] = {
      {L"_name_start", 65535}, {L"col1", 510}, {L"col2", 511}, {L"col3", 512}, {L"col4", 513}, {L"col5", 514}};
  for (const auto& [name, id] : fixed) EXPECT_EQ(SNamedID::Name2ID(name), id) << name;

  std::set<int> ids;
  for (int i = 0; i < kNamedIdTableCount; ++i) {
    EXPECT_LT(std::wstring(kNamedIdTable[i].name).size(), 52u) << kNamedIdTable[i].name;
    EXPECT_TRUE(ids.insert(kNamedIdTable[i].id).second) << "id twice: " << kNamedIdTable[i].id;
  }
}

TEST(ProgramNamedIds, GeneratedIdsRunWithoutGapFromTheFirstGeneratedId) {
  std::vector<int> generated;
  for (int i = 0; i < kNamedIdTableCount; ++i)
    if (kNamedIdTable[i].id >= kFirstGeneratedId) generated.push_back(kNamedIdTable[i].id);
  std::sort(generated.begin(), generated.end());
  ASSERT_EQ(static_cast<int>(generated.size()), kNamedIdTableCount - 6);  // all but the six fixed ids
  for (size_t i = 0; i < generated.size(); ++i) EXPECT_EQ(generated[i], kFirstGeneratedId + static_cast<int>(i));
}

TEST(ProgramNamedIds, ControlNameTableIsTheTableWithoutCapitalInitials) {
  std::vector<const wchar_t*> expected;
  for (int i = 0; i < kNamedIdTableCount; ++i)
    if (!std::iswupper(kNamedIdTable[i].name[0])) expected.push_back(kNamedIdTable[i].name);
  ASSERT_EQ(kNamedIdTableControlNamesCount, static_cast<int>(expected.size()));
  // The same records, not copies of their texts.
  for (int i = 0; i < kNamedIdTableControlNamesCount; ++i) EXPECT_EQ(kNamedIdTableControlNames[i], expected[i]) << i;
  EXPECT_EQ(std::wstring(kNamedIdTableControlNames[0]), L"_name_start");
  const auto close = std::find_if(kNamedIdTableControlNames, kNamedIdTableControlNames + kNamedIdTableControlNamesCount,
                                  [](const wchar_t* n) { return std::wstring(n) == L"btn_close"; });
  EXPECT_NE(close, kNamedIdTableControlNames + kNamedIdTableControlNamesCount);
}

}  // namespace
