#include <memory>

#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/platform/kit/icon/ico_file.h"
#include "tests/platform/kit/memory_res_provider.h"
#include "uikit/controls/icon/SCtrlIConEx.h"

using namespace SOUI;

namespace {

constexpr QRgb kSmall = qRgb(255, 0, 0);  // the 16 px picture of the icon file
constexpr QRgb kExact = qRgb(0, 255, 0);  // 24 px
constexpr QRgb kLarge = qRgb(0, 0, 255);  // 48 px
constexpr QRgb kBackground = qRgb(255, 255, 255);

class IconExTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterIconEx(kit_test::App());
    icons->Add(L"ICON", L"ICON_LOGO", kit_test::MakeIcoFile({{16, QColor(kSmall)}, {24, QColor(kExact)}, {48, QColor(kLarge)}}));
    kit_test::App()->AddResProvider(icons);
  }
  void TearDown() override { kit_test::App()->RemoveResProvider(icons.get()); }

  SCtrlIConEx* MakeIcon(const std::wstring& attrs) {
    Add(L"<iconex name=\"img_logo\" pos=\"10,10,@80,@80\" " + attrs + L"/>");
    return Find<SCtrlIConEx>(L"img_logo");
  }
  static int Side(SCtrlIConEx* icon) { return icon->GetIcon() ? icon->GetIcon()->Width() : 0; }

  std::shared_ptr<kit_test::MemoryResProvider> icons = std::make_shared<kit_test::MemoryResProvider>();
};

TEST(IconExScale, RoundsTheScaledSizeToTheNearestPixel) {
  struct Case {
    int base, scale, side;
  };
  const Case cases[] = {{24, 100, 24}, {24, 125, 30}, {24, 150, 36}, {24, 175, 42}, {16, 125, 20}, {17, 150, 26}, {5, 110, 6}};
  for (const Case& c : cases) EXPECT_EQ(SCtrlIConEx::ScaledSize(c.base, c.scale), c.side) << c.base << "@" << c.scale;
}

TEST_F(IconExTest, Src2LoadsTheIconAtTheScaledSizeAndFollowsTheScale) {
  struct Case {
    int scale, side;
    QRgb picture;
  };
  const Case cases[] = {{100, 24, kExact}, {125, 30, kLarge}, {150, 36, kLarge}};
  for (const Case& c : cases) {
    host.SetScale(c.scale);
    SCtrlIConEx* icon = MakeIcon(L"src2=\"ICON_LOGO:24\"");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Side(icon), c.side) << c.scale;
    CRect rc = icon->GetClientRect();
    QImage img = Render();
    EXPECT_EQ(img.pixel(rc.left + c.side - 1, rc.top + c.side - 1), c.picture) << c.scale;
    EXPECT_EQ(img.pixel(rc.left + c.side, rc.top + c.side - 1), kBackground) << c.scale;
    host.GetRoot()->DestroyChild(icon);
  }

  SCtrlIConEx* icon = MakeIcon(L"SRC2=\"ICON_LOGO:24\"");
  host.SetScale(100);
  EXPECT_EQ(Side(icon), 24);
  EXPECT_EQ(icon->GetIcon()->Image().pixel(12, 12), kExact);
}

TEST_F(IconExTest, SrcAndUnsizedSrc2KeepTheirSizeAtAnyScale) {
  struct Case {
    const wchar_t* attrs;
    int side;
  };
  const Case cases[] = {
      {L"src=\"ICON_LOGO:24\"", 24},
      {L"src=\"ICON_LOGO\"", 16},   // the icon's own size
      {L"src2=\"ICON_LOGO\"", 16},  // without a colon as "src"
      {L"src2=\"ICON_LOGO:24\" src=\"ICON_LOGO:20\"", 20},  // the later "src" stops the scaling
  };
  for (const Case& c : cases) {
    host.SetScale(150);
    SCtrlIConEx* icon = MakeIcon(c.attrs);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Side(icon), c.side) << c.attrs;
    host.SetScale(200);
    EXPECT_EQ(Side(icon), c.side) << c.attrs;
    host.GetRoot()->DestroyChild(icon);
  }
}

TEST_F(IconExTest, AMissingIconReplacesTheShownOneWithNone) {
  SCtrlIConEx* icon = MakeIcon(L"src2=\"ICON_LOGO:24\"");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->SetAttribute(L"src2", L"ICON_NONE:24"), S_FALSE);
  EXPECT_EQ(icon->GetIcon(), nullptr);
  EXPECT_EQ(Render().pixel(15, 15), kBackground);
}

}  // namespace
