// The keystroke options, opened from the main view's tool box over the live keystroke display and
// used as a person uses them: the slider dragged, a colour and a font picked, the dialog closed.
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <QWidget>


#include <clocale>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/paths/app_data_files.h"
#include "dialogs/keyboard/SDlgOptionKeyboard.h"
#include "platform/kit/controls/basic/SSliderBar.h"
#include "tests/platform/kit/dialogs/when_common_dialog_open.h"
#include "tests/support/XTestInput.h"
#include "tests/support/screen_grab.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/look_check.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "ui/keystroke/SDlgTipKeyboardMouse.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace {

using SOUI::SDlgOptionKeyboard;
using SOUI::SDlgTipKeyboardMouse;

constexpr UINT kKeyA = 0x41;

// Runs `act` on the keystroke options once they are the topmost dialog and on the screen.
void WhenOptionsShown(std::function<void(SDlgOptionKeyboard&)> act) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* options = dynamic_cast<SDlgOptionKeyboard*>(SOUI::SNativeWnd::FromHwnd(CMgrDlgRecall::Instance()->GetTopHwnd()));
    if (!options || !options->IsWindowVisible()) return;
    poll->stop();
    poll->deleteLater();
    if (QTest::qWaitForWindowExposed(options->GetNativeWidget()->windowHandle())) act(*options);
  });
  poll->start();
}

// What the screen shows of the background of the display's newest line: a key is pressed first so
// that the display shows a fresh line.
QColor DisplayBackground() {
  SDlgTipKeyboardMouse* display = GetKeyMouseTipWnd();
  display->GetCapture()->OnKey(kKeyA, {});
  if (!VELMARIS_WAIT_FOR(display->IsWindowVisible(), 5000)) return {};
  QTest::qWait(30);  // the next fade tick paints the new line
  const SOUI::CRect window = display->GetWindowRect();
  const QImage screen = GrabScreen(window);
  // The newest line is the lowest one shown.
  const SOUI::CRect line = display->FindChildByName(L"txt_line4")->GetWindowRect();
  return screen.pixelColor(line.left + 8, line.top + 3);
}

std::wstring ReadUtf16File(const std::wstring& path) {
  std::ifstream in(std::string(path.begin(), path.end()), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::wstring text;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
  return text;
}

QPoint CentreOnScreen(SOUI::SNativeWnd& host, const SOUI::CRect& rc) {
  return host.GetNativeWidget()->mapToGlobal(QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
}

using KeystrokeOptions = MainViewOnEngine;

// The options as a person sees them: the preview in the middle of its band, the slider in the
// program's blue, no text cut.
TEST_F(KeystrokeOptions, LookAsTheirGoldenGrabWithThePreviewCentredAndNoTextCut) {
  Start();
  bool looked = false;
  WhenOptionsShown([&](SDlgOptionKeyboard& options) {
    XTestInput input;
    input.MovePointer(0, 0);  // nothing hovered
    const SOUI::CRect preview = options.FindChildByName(L"win_preview")->GetWindowRect();
    const SOUI::CRect band = options.FindChildByName(L"win_preview")->GetParent()->GetWindowRect();
    EXPECT_LE(std::abs((preview.left - band.left) - (band.right - preview.right)), 1);
    EXPECT_EQ(ui_test::CutTexts(options.GetRoot()).join(u'\n').toStdString(), "");
    constexpr int kShadow = 7;
    EXPECT_TRUE(MatchesGolden(ui_test::SettledGrab(ui_test::ScreenRect(options, kShadow)),
                              VIEW_GOLDEN_DIR "/keystroke_options.png", "keystroke_options"));
    looked = true;
    ClickControl(options.FindChildByName(L"btn_close"));
  });
  ClickControl(Control(L"btn_show_operate"));
  ASSERT_EVENTUALLY_WITHIN(CMgrDlgRecall::Instance()->IsDlgStackEmpty() && looked, 60000);
}

TEST_F(KeystrokeOptions, ChangesReachTheLiveDisplayAtOnceStayAfterCloseAndAreWrittenWithTheDisplay) {
  Start();
  SDlgTipKeyboardMouse* display = GetKeyMouseTipWnd();
  CFileKeyboard& style = display->GetFileKeyboard();
  style.colorBkgnd = 0xFF333333;
  style.alphaBkgnd = 0.5f;
  display->SetEnable(true);
  const QColor before = DisplayBackground();
  ASSERT_GT(before.alpha(), 0) << "the display showed no line";

  QColor afterSlider, afterColour;
  std::wstring percentShown;
  WhenOptionsShown([&](SDlgOptionKeyboard& options) {
    XTestInput input;
    // The slider, from its thumb to the place of 30.
    auto* slider = options.FindChildByName2<SOUI::SSliderBar>(L"slider_alpha");
    ASSERT_NE(slider, nullptr);
    const SOUI::CRect rail = slider->GetPartRect(SOUI::SSliderBar::SC_RAIL);
    const QPoint thumb = CentreOnScreen(options, slider->GetPartRect(SOUI::SSliderBar::SC_THUMB));
    const QPoint to = options.GetNativeWidget()->mapToGlobal(QPoint(rail.left + rail.Width() * 30 / 100, thumb.y()));
    input.Drag(thumb.x(), thumb.y(), to.x(), thumb.y());
    EXPECT_TRUE(VELMARIS_WAIT_FOR(slider->GetValue() == 30, 5000)) << slider->GetValue();
    percentShown = options.FindChildByName(L"txt_alpha")->GetWindowText();
    // One step down by key: 29 is stored as 0.29f, which must still read as 29.
    input.Key(XK_Left);
    EXPECT_TRUE(VELMARIS_WAIT_FOR(options.FindChildByName(L"txt_alpha")->GetWindowText() == L"29%", 5000));
    EXPECT_EQ(slider->GetValue(), 29);
    input.Key(XK_Right);
    EXPECT_TRUE(VELMARIS_WAIT_FOR(slider->GetValue() == 30, 5000));
    afterSlider = DisplayBackground();

    // The background colour: pure red typed into the picker.
    kit_test::AnswerCommonDialog("dlg_choose_color", {{"edit_red", "255"}, {"edit_green", "0"}, {"edit_blue", "0"}});
    ClickControl(options.FindChildByName(L"wnd_select_color"));
    EXPECT_TRUE(VELMARIS_WAIT_FOR(style.colorBkgnd == 0xFFFF0000u, 10000)) << std::hex << style.colorBkgnd;
    afterColour = DisplayBackground();

    // The font: a family of the machine, bold, 24 points.
    kit_test::AnswerCommonDialog("dlg_choose_font", {{"edit_family", "DejaVu Serif"}, {"edit_style", "Bold"}, {"edit_size", "24"}});
    ClickControl(options.FindChildByName(L"btn_select_font"));
    EXPECT_TRUE(VELMARIS_WAIT_FOR(std::wstring(style.logFont.lfFaceName) == L"DejaVu Serif", 10000))
        << QString::fromWCharArray(style.logFont.lfFaceName).toStdString();
    ClickControl(options.FindChildByName(L"btn_close"));
  });
  ClickControl(Control(L"btn_show_operate"));
  ASSERT_EVENTUALLY_WITHIN(CMgrDlgRecall::Instance()->IsDlgStackEmpty() && percentShown.size(), 60000);

  EXPECT_EQ(percentShown, L"30%");
  EXPECT_FLOAT_EQ(style.alphaBkgnd, 0.30f);
  // At 50% the background is too clear to be drawn without a compositor; at 30% it shows.
  EXPECT_NE(afterSlider.rgb(), before.rgb()) << "the display's background did not change";
  EXPECT_GT(afterColour.red(), 150);
  EXPECT_LT(afterColour.green(), 20);
  EXPECT_LT(afterColour.blue(), 20) << "red came out blue";
  EXPECT_EQ(style.chooseFont.iPointSize, 240);
  EXPECT_EQ(style.logFont.lfWeight, 700);

  // The display writes its file when it goes, under a locale with a decimal comma.
  const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
  DeleteKeyMouseTipWnd();
  std::setlocale(LC_NUMERIC, numeric.c_str());
  const std::wstring ini = ReadUtf16File(GetKeyboardConfigPath());
  EXPECT_NE(ini.find(L"colorBkgnd=-65536"), std::wstring::npos) << QString::fromStdWString(ini).toStdString();
  EXPECT_NE(ini.find(L"alphaBkgnd=0.300000"), std::wstring::npos);
  EXPECT_NE(ini.find(L"lfFaceName=DejaVu Serif"), std::wstring::npos);
  EXPECT_NE(ini.find(L"lfWeight=700"), std::wstring::npos);
}

}  // namespace
