#include <gtest/gtest.h>

#include <QString>

#include <string>

#include "platform/kit/res/SResProviderPE.h"
#include "resources/uires.h"

using namespace SOUI;

namespace {

TEST(ProgramResourceNames, EveryNameIsCompiledInAsTheCodeSpellsIt) {
  SResProviderPE provider;
  provider.Init(nullptr);
  ASSERT_GT(std::size(kUiResAll), 0u);
  for (const wchar_t* address : kUiResAll) {
    const std::wstring text(address);
    const size_t colon = text.find(L':');
    ASSERT_NE(colon, std::wstring::npos) << text;
    EXPECT_FALSE(provider.GetRawBuffer(text.substr(0, colon), text.substr(colon + 1)).isEmpty()) << text;
  }
  // Members and the list are the same names.
  EXPECT_EQ(std::wstring(UIRES.LAYOUTGLOBAL.XML_TIP), L"LAYOUTGLOBAL:XML_TIP");
}

}  // namespace
