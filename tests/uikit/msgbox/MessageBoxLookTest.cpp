// The message box with the program's global definitions, on the test X server: how it looks in
// each theme, and how it answers a user's click and key.
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <X11/keysym.h>

#include <functional>
#include <string>

#include "tests/support/XTestInput.h"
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
  // Runs `act` once the box is on the screen.
  static void WhenShown(SDlgTipChina& box, std::function<void()> act) {
    Later([&box, act = std::move(act)] {
      if (!box.m_hWnd || !box.IsWindowVisible()) return WhenShown(box, act);  // the loop starts before the show
      QWindow* w = box.GetNativeWidget()->windowHandle();
      const bool exposed = w && QTest::qWaitForWindowExposed(w);
      EXPECT_TRUE(exposed);
      if (exposed) act();
    });
  }
  // The box's result after a user's input; 100 when the input did not end it in time.
  INT_PTR ResultOfInput(const std::function<void(SDlgTipChina&, XTestInput&)>& input) {
    Open(L"default");
    SDlgTipChina box(L"提示", L"确定", L"取消");
    box.AddLine(L"第一行").SetUseMask(false);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&box] {
      if (IsWindow(box.m_hWnd)) box.EndDialog(100);
    });
    giveUp.start(20000);
    WhenShown(box, [&] {
      XTestInput driver;
      input(box, driver);
    });
    return box.DoModal(nullptr);
  }
  static QPoint ScreenCentre(SDlgTipChina& box, const wchar_t* name) {
    CRect rc = box.FindChildByName(name)->GetWindowRect();
    return box.GetNativeWidget()->mapToGlobal(QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
  }

  std::unique_ptr<UiResourceSetup> setup_;
};

TEST_F(MessageBoxLookTest, ShadowFrameTitleBarAndButtonsFollowTheTheme) {
  XTestInput input;
  input.MovePointer(0, 0);  // away from the centred boxes: no button shows its hover colour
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
      box.EndDialog(100);
    });
    box.DoModal(nullptr);
    TearDownUiResources(std::move(setup_));
  }
}

TEST_F(MessageBoxLookTest, AClickOnOkGivesOneAndEscapeGivesTheCloseButtonsEight) {
  EXPECT_EQ(ResultOfInput([](SDlgTipChina& box, XTestInput& input) {
              const QPoint ok = ScreenCentre(box, L"btn_ok");
              input.Click(ok.x(), ok.y());
            }),
            1);
  TearDownUiResources(std::move(setup_));
  EXPECT_EQ(ResultOfInput([](SDlgTipChina& box, XTestInput& input) {
              box.GetNativeWidget()->activateWindow();
              ASSERT_TRUE(QTest::qWaitForWindowActive(box.GetNativeWidget()->windowHandle()));
              input.Key(XK_Escape);
            }),
            8);
}

}  // namespace
