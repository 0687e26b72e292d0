// The message box with the program's global definitions, on the test X server: how it looks in
// each theme.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <string>

#include "tests/uikit/uikit_test_app.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/resources/ui_resources_setup.h"
#include "uikit/theme/theme_style.h"
#include "velmaris_named_id_table/named_ids.h"

using namespace SOUI;
using uikit_test::Later;

namespace {

constexpr int kShadowMargin = 7;

struct ThemeLook {
  const wchar_t* theme;
  QRgb titleBar;
  QRgb okButton;
  QRgb noButton;
};

const ThemeLook kLooks[] = {
    {L"default", qRgb(0xF7, 0xF7, 0xF7), qRgb(0x2E, 0x8B, 0xFF), qRgb(0xFF, 0xFF, 0xFF)},
    {L"panda", qRgb(0xFF, 0xFF, 0xFF), qRgb(0xFF, 0x7A, 0x45), qRgb(0xFF, 0xFF, 0xFF)},
    {L"dark", qRgb(0x2B, 0x2B, 0x2B), qRgb(0x2E, 0x8B, 0xFF), qRgb(0x44, 0x44, 0x44)},
};

class MessageBoxLookTest : public ::testing::Test {
 protected:
  void Open(const wchar_t* theme) {
    uikit_test::App();
    SetThemeName(theme);
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
  }
  void TearDown() override {
    TearDownUiResources(std::move(setup_));
    SetThemeName(L"default");
  }
  // Runs `check` once the box is on the screen; ends the box with 100 if `check` left it open.
  static void WhenShown(SDlgTipChina& box, std::function<void()> check) {
    Later([&box, check = std::move(check)] {
      if (!box.m_hWnd || !box.IsWindowVisible()) return WhenShown(box, check);  // the loop starts before the show
      QWindow* w = box.GetNativeWidget()->windowHandle();
      const bool exposed = w && QTest::qWaitForWindowExposed(w);
      EXPECT_TRUE(exposed);
      if (exposed) check();
      if (IsWindow(box.m_hWnd)) box.EndDialog(100);
    });
  }
  std::unique_ptr<UiResourceSetup> setup_;
};

TEST_F(MessageBoxLookTest, ShadowFrameTitleBarAndButtonsFollowTheTheme) {
  for (const ThemeLook& look : kLooks) {
    SCOPED_TRACE(QString::fromWCharArray(look.theme).toStdString());
    Open(look.theme);
    SDlgTipChina box(L"提示", L"确定", L"取消");
    box.AddLine(L"第一行").SetUseMask(false);
    WhenShown(box, [&] {
      box.UpdateLayout();
      const QImage image = box.GetNativeWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
      const int midY = image.height() / 2;
      // The margin holds a soft shadow: see-through at the edge, fading in, not a plain fill.
      const int edge = qAlpha(image.pixel(0, midY)), inner = qAlpha(image.pixel(kShadowMargin - 1, midY));
      EXPECT_LT(edge, 64) << "edge alpha";
      EXPECT_GT(inner, edge) << "shadow fades in towards the box";
      EXPECT_EQ(qAlpha(image.pixel(kShadowMargin + 1, midY)), 255) << "the box itself is opaque";

      const CRect ok = box.FindChildByName(L"btn_ok")->GetWindowRect();
      const CRect no = box.FindChildByName(L"btn_no")->GetWindowRect();
      EXPECT_EQ(image.pixel(image.width() / 2, kShadowMargin + 4), look.titleBar) << "title bar";
      EXPECT_EQ(image.pixel(ok.left + 3, (ok.top + ok.bottom) / 2), look.okButton) << "OK button";
      EXPECT_EQ(image.pixel(no.left + 3, (no.top + no.bottom) / 2), look.noButton) << "No button";
    });
    box.DoModal(nullptr);
    TearDownUiResources(std::move(setup_));
  }
}

}  // namespace
