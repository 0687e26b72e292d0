#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "platform/kit/skin/SStylePool.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/theme/theme_style.h"

using namespace SOUI;

namespace {

// The colour the pool gives the class "c", or "" when it has none.
std::wstring LoadedColour(const char* xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml));
  CAutoRefPtr<SStylePool> pool = AdoptRef(new SStylePool);
  LoadThemeStyle(doc.child("themeStyle"), pool);
  const StyleAttributes* style = pool->GetStyle(L"c");
  return style && !style->empty() ? style->front().second : L"";
}

TEST(ThemeStyleTest, OnlyTheFirstStyleOfExactlyTheCurrentThemeIsLoaded) {
  ASSERT_EQ(GetThemeName(), L"default");
  EXPECT_EQ(LoadedColour(R"(<themeStyle>
      <style theme="panda"><class name="c" colorText="#111111"/></style>
      <style theme="default"><class name="c" colorText="#222222"/></style>
      <style theme="default"><class name="c" colorText="#333333"/></style>
    </themeStyle>)"), L"#222222");
  EXPECT_EQ(LoadedColour(R"(<themeStyle>
      <style theme="panda"><class name="c" colorText="#111111"/></style>
      <style theme="Default"><class name="c" colorText="#444444"/></style>
      <other theme="default"><class name="c" colorText="#555555"/></other>
    </themeStyle>)"), L"");
  SetThemeName(L"dark");
  EXPECT_EQ(LoadedColour(R"(<themeStyle><style theme="dark"><class name="c" colorText="#FFFFFF"/></style></themeStyle>)"),
            L"#FFFFFF");
  SetThemeName(L"default");

  pugi::xml_document empty;
  empty.load_string("<themeStyle/>");
  EXPECT_EQ(LoadThemeStyle(empty.child("themeStyle")), -1);
  EXPECT_EQ(LoadThemeStyle(pugi::xml_node()), -1);
}

TEST(ThemeStyleTest, ADialogsThemeStylesResolveWhileItExistsAndLeaveWithIt) {
  uikit_test::App();
  auto colour = [] {
    const StyleAttributes* style = SStylePoolMgr::Instance().GetStyle(L"cls_tip_txt");
    if (!style) return std::wstring();
    for (const auto& [name, value] : *style)
      if (name == L"colorText") return value;
    return std::wstring();
  };
  SetThemeName(L"dark");
  {
    SDlgTipChina box(L"提示", L"确定", L"");
    std::wstring whileOpen;
    uikit_test::Later([&] {
      whileOpen = colour();
      box.EndDialog(1);
    });
    box.DoModal(nullptr);
    EXPECT_EQ(whileOpen, L"#ffffff");
  }
  EXPECT_EQ(colour(), L"");
  SetThemeName(L"default");
}

}  // namespace
