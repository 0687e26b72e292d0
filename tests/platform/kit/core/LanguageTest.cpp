#include <gtest/gtest.h>

#include "platform/kit/lang/STranslator.h"
#include "platform/kit/skin/SFontPool.h"
#include "platform/kit/window/SWindow.h"
#include "tests/platform/kit/kit_test_app.h"

using namespace SOUI;

namespace {

const char* const kEnglish = R"(
  <language name="en">
    <font face="DejaVu Sans" size="13"/>
    <context name=""><item src="确定">OK</item><item src="取消">Cancel</item></context>
    <context name="dlg_tip"><item src="确定">Confirm</item></context>
  </language>)";

TEST(LanguageTest, InstalledTranslatorsTranslateLayoutTextsAndSetTheFont) {
  kit_test::App();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(kEnglish));
  STranslatorMgr& mgr = STranslatorMgr::Instance();
  CAutoRefPtr<STranslator> t = mgr.CreateTranslator();
  EXPECT_FALSE(t->Load(doc.child("SOUI")));
  ASSERT_TRUE(t->Load(doc.child("language")));
  EXPECT_EQ(t->Name(), L"en");

  SWindow root;
  SWindow* before = root.CreateChildren(L"<window>确定</window>");
  EXPECT_EQ(before->GetWindowText(), L"确定");

  mgr.InstallTranslator(t);
  mgr.SetLanguage(t->Name());
  EXPECT_EQ(mgr.tr(L"确定"), L"OK");
  EXPECT_EQ(mgr.tr(L"确定", L"dlg_tip"), L"Confirm");
  EXPECT_EQ(mgr.tr(L"取消", L"dlg_tip"), L"Cancel");  // falls back to the empty context
  EXPECT_EQ(mgr.tr(L"其他"), L"其他");

  SWindow* after = root.CreateChildren(L"<window text=\"取消\"/>");
  EXPECT_EQ(after->GetWindowText(), L"Cancel");
  SWindow* byCode = root.CreateChildren(L"<window/>");
  byCode->SetWindowText(L"确定");
  root.SSendMessage(UM_SETLANGUAGE);
  EXPECT_EQ(before->GetWindowText(), L"OK");
  EXPECT_EQ(byCode->GetWindowText(), L"确定");  // text from code is left alone

  FontDesc old = SFontPool::Instance().GetDefaultFont();
  mgr.UpdateFonts();
  EXPECT_EQ(SFontPool::Instance().GetDefaultFont().face, L"DejaVu Sans");
  EXPECT_EQ(SFontPool::Instance().GetDefaultFont().size, 13);

  EXPECT_TRUE(mgr.UninstallTranslator(L"en"));
  EXPECT_EQ(mgr.tr(L"确定"), L"确定");
  SFontPool::Instance().SetDefaultFont(old.face, old.size);
}

}  // namespace
