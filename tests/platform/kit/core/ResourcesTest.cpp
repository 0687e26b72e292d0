#include <gtest/gtest.h>

#include "platform/kit/skin/SFontPool.h"
#include "platform/kit/skin/SNamedValue.h"
#include "platform/kit/window/SWindow.h"
#include "tests/platform/kit/kit_test_app.h"

using namespace SOUI;

namespace {

TEST(ResourcesTest, TypeAndNameMatchWithoutRegardToCase) {
  SApplication* app = kit_test::App();
  QByteArray png = app->GetRawBuffer(L"png_main", L"icon_tray");
  EXPECT_FALSE(png.isEmpty());
  EXPECT_EQ(app->GetRawBuffer(L"PNG_MAIN", L"ICON_TRAY"), png);
  EXPECT_EQ(app->GetRawBufferByAddress(L"Png_Main:Icon_Tray", L"PNG"), png);
  EXPECT_TRUE(app->GetRawBuffer(L"png_main", L"icon_missing").isEmpty());

  pugi::xml_document doc;
  EXPECT_TRUE(app->LoadXmlDoc(doc, L"LAYOUT:dlg_sample"));
  EXPECT_STREQ(doc.document_element().attribute("title").value(), "sample");
  EXPECT_FALSE(app->LoadXmlDoc(doc, L"dlg_sample"));  // no type
  EXPECT_FALSE(app->LoadXmlDoc(doc, L"LAYOUT:nothing"));
}

TEST(ResourcesTest, UiDefinitionGivesFontValuesAndDefaultAttributes) {
  SApplication* app = kit_test::App();
  auto provider = std::make_shared<SResProviderPE>();
  provider->Init(nullptr);
  app->AddResProvider(provider, L"uidef:xml_init");

  EXPECT_EQ(SFontPool::Instance().GetDefaultFont().face, L"微软雅黑");
  EXPECT_EQ(SFontPool::Instance().GetDefaultFont().size, 14);
  COLORREF c = 0;
  ASSERT_TRUE(ParseKitColor(L"gray", &c));
  EXPECT_EQ(c, RGBA(0xEE, 0xEE, 0xEE, 0xFF));
  EXPECT_EQ(SNamedString::Instance().Resolve(L"@string/ver"), L"1.0");

  SWindow root;
  SWindow* w = root.CreateChildren(L"<window text=\"@string/ver\"/>");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetStyle().crText[0], RGBA(0x11, 0x22, 0x33, 0xFF));
  EXPECT_EQ(w->GetWindowText(), L"1.0");
  SWindow* own = root.CreateChildren(L"<window colorText=\"#445566\"/>");
  EXPECT_EQ(own->GetStyle().crText[0], RGBA(0x44, 0x55, 0x66, 0xFF));
  app->RemoveResProvider(provider.get());
}

TEST(ColorParserTest, Forms) {
  struct {
    const wchar_t* text;
    bool ok;
    COLORREF value;
  } cases[] = {
      {L"#FF0000", true, RGBA(255, 0, 0, 255)},  {L"#00ff0080", true, RGBA(0, 255, 0, 128)},
      {L"rgb(1,2,3)", true, RGBA(1, 2, 3, 255)}, {L"rgba(1,2,3,4)", true, RGBA(1, 2, 3, 4)},
      {L"", false, 0},                            {L"#12345", false, 0},
      {L"#GG0000", false, 0},                     {L"rgb(1,2)", false, 0},
      {L"nosuchname", false, 0},
  };
  for (const auto& c : cases) {
    COLORREF v = 0;
    EXPECT_EQ(ParseKitColor(c.text, &v), c.ok) << std::string(c.text, c.text + wcslen(c.text));
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
}

}  // namespace
