#include <gtest/gtest.h>

#include "platform/kit/lang/STranslator.h"
#include "tests/uikit/uikit_test_app.h"
#include "platform/kit/host/SHostWnd.h"
#include "uikit/lang/language_file.h"

using namespace SOUI;

namespace {

class LanguageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uikit_test::App();
    STranslatorMgr::Instance().SetLanguage(L"before");
  }
  void TearDown() override {
    for (const wchar_t* name : {L"zh-test", L"en-test", L"not-a-language", L""})
      STranslatorMgr::Instance().UninstallTranslator(name);
    STranslatorMgr::Instance().SetLanguage(L"");
  }
  static std::wstring Tr(const wchar_t* src) { return STranslatorMgr::Instance().tr(src); }
};

TEST_F(LanguageFileTest, BothDocumentsTranslateAndTheFirstNamesTheLanguage) {
  EXPECT_TRUE(LoadLanguageXml(L"first", L"LANG", L"second", L"lang"));
  EXPECT_EQ(STranslatorMgr::Instance().GetLanguage(), L"zh-test");
  EXPECT_EQ(Tr(L"Record"), L"录制");
  EXPECT_EQ(Tr(L"Pause"), L"暂停");
  EXPECT_EQ(Tr(L"Other"), L"Other");

  SHostWnd wnd(L"LAYOUT:text_host");
  ASSERT_NE(wnd.Create(), nullptr);
  EXPECT_EQ(wnd.FindChildByName(L"label")->GetWindowText(), L"暂停");
}

TEST_F(LanguageFileTest, AMissingSecondDocumentFailsButKeepsTheFirstInstalled) {
  EXPECT_FALSE(LoadLanguageXml(L"first", L"LANG", L"missing", L"LANG"));
  EXPECT_EQ(STranslatorMgr::Instance().GetLanguage(), L"zh-test");
  EXPECT_EQ(Tr(L"Record"), L"录制");
  EXPECT_EQ(Tr(L"Pause"), L"Pause");
}

TEST_F(LanguageFileTest, AFirstDocumentThatIsMissingOrNoLanguageInstallsNothingAndKeepsTheLanguage) {
  for (const wchar_t* first : {L"missing", L"not_language"}) {
    EXPECT_FALSE(LoadLanguageXml(first, L"LANG", L"second", L"LANG")) << first;
    EXPECT_EQ(STranslatorMgr::Instance().GetLanguage(), L"before") << first;
    EXPECT_EQ(Tr(L"Record"), L"Record") << first;
    EXPECT_EQ(Tr(L"Pause"), L"暂停") << first;
  }
}

}  // namespace
