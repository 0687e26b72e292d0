// The video and more pages as a person uses them: the click colours on their swatches, a picked
// colour drawn at the next click of a recording, the live keystroke display switched on and off,
// and the autostart entry written, removed, and shown as the session has it.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "engine/output/IRecOutput.h"
#include "platform/kit/host/SNativeWnd.h"
#include "tests/dialogs/settings/settings_fixture.h"
#include "tests/platform/kit/dialogs/when_common_dialog_open.h"
#include "tests/support/media_check.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "ui/keystroke/SDlgTipKeyboardMouse.h"

namespace {

using SOUI::SDlgOptionApp;

constexpr std::uint32_t kPickedRedLeft = 0x9f0000ff;
// Where the test clicks while recording: the first monitor's corner, away from every window.
constexpr int kClickX = 1800;
constexpr int kClickY = 980;

// The swatch's colour as the screen shows it, at its centre.
QColor OnScreen(SOUI::SWindow* swatch) {
  QWidget* host = SOUI::SNativeWnd::FromHwnd(swatch->GetHostHwnd())->GetNativeWidget();
  const SOUI::CRect rc = swatch->GetWindowRect();
  const QPoint centre = host->mapToGlobal(QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
  return GrabScreen(RECT{centre.x(), centre.y(), centre.x() + 1, centre.y() + 1}).pixelColor(0, 0);
}

// rgba over the page's white, as the dialog draws it.
QColor OverWhite(int r, int g, int b, int a) {
  auto mix = [a](int c) { return (c * a + 255 * (255 - a)) / 255; };
  return QColor(mix(r), mix(g), mix(b));
}

bool Near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 && std::abs(a.blue() - b.blue()) <= 8;
}

std::string Text(const QColor& c) { return c.name().toStdString(); }

bool Reddish(const std::uint8_t rgb[3]) { return rgb[0] > rgb[1] + 40 && rgb[0] > rgb[2] + 40; }

int AutostartEntries(const std::filesystem::path& config) {
  int n = 0;
  if (std::filesystem::is_directory(config / "autostart"))
    for (const auto& entry : std::filesystem::directory_iterator(config / "autostart"))
      n += entry.path().extension() == ".desktop";
  return n;
}

class VideoAndMorePages : public SettingsDialog {
 protected:
  bool Recording() const {
    const IRecOutput* output = Controller().record.curOutput;
    return output && output->HasState(IRecOutput::kStateActive);
  }
};

TEST_F(VideoAndMorePages, SwatchesShowTheClickColoursAndAPickedRedIsDrawnAtTheNextClick) {
  Start();
  QColor left, right;
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    Click(dlg, L"btn_video");
    SOUI::SWindow* swatch = dlg.FindChildByName(L"win_colorLeftButton");
    ASSERT_EVENTUALLY(Near(OnScreen(swatch), OverWhite(255, 255, 0, 159)));
    left = OnScreen(swatch);
    right = OnScreen(dlg.FindChildByName(L"win_colorRightButton"));
    kit_test::AnswerCommonDialog("dlg_choose_color", {{"edit_red", "255"}, {"edit_green", "0"}, {"edit_blue", "0"}});
    Click(dlg, L"win_colorLeftButton");
    ASSERT_EVENTUALLY_WITHIN(static_cast<std::uint32_t>(Controller().setting.leftClickColor) == kPickedRedLeft,
                             kWaitMs);
    ASSERT_EVENTUALLY(Near(OnScreen(swatch), OverWhite(255, 0, 0, 159)));
  }));
  EXPECT_TRUE(Near(left, OverWhite(255, 255, 0, 159))) << Text(left);
  EXPECT_TRUE(Near(right, OverWhite(0, 255, 255, 159))) << Text(right);
  EXPECT_EQ(Stored(L"param", L"video_effect_lcolor"), std::to_wstring(static_cast<int>(kPickedRedLeft)));

  ASSERT_EQ(Controller().StartOrPause(), 1);
  ASSERT_EVENTUALLY_WITHIN(Recording(), kWaitMs);
  // Clicks all through the recording, so that the frame the check reads shows one.
  for (int i = 0; i < 20; ++i) {
    input_.Click(kClickX, kClickY);
    QTest::qWait(100);
  }
  Controller().record.StartStop(false, false);
  ASSERT_EVENTUALLY_WITHIN(Controller().fileList.getCount() == 1, kWaitMs);
  const std::string file = LastRecordedFile();
  const MediaCheck size = CheckMedia(file);
  ASSERT_TRUE(size.opened);
  const MediaCheck media = CheckMedia(file, kClickX * size.width / 1920, kClickY * size.height / 1080);
  EXPECT_TRUE(Reddish(media.probeRgb)) << int(media.probeRgb[0]) << "," << int(media.probeRgb[1]) << ","
                                       << int(media.probeRgb[2]);
}

TEST_F(VideoAndMorePages, TheKeystrokeSwitchShowsAndHidesTheLiveDisplay) {
  Start();
  SOUI::SDlgTipKeyboardMouse* display = GetKeyMouseTipWnd();
  ASSERT_FALSE(display->IsEnable());
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    ClickOnPage(dlg, L"btn_video", L"check_show_keyboard");
    ASSERT_EVENTUALLY(display->IsEnable());
    input_.Key(XK_a);
    ASSERT_EVENTUALLY(display->IsWindowVisible());
    Click(dlg, L"check_show_keyboard");
    ASSERT_EVENTUALLY(!display->IsEnable() && !display->IsWindowVisible());
  }));
}

TEST_F(VideoAndMorePages, TheAutostartBoxWritesAndRemovesTheEntryAndShowsWhatTheSessionHas) {
  const std::filesystem::path config = std::getenv("XDG_CONFIG_HOME");
  Start();
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    ClickOnPage(dlg, L"btn_more", L"check_autoOpenApp");
    ASSERT_EVENTUALLY(AutostartEntries(config) == 1);
    Click(dlg, L"check_autoOpenApp");
    ASSERT_EVENTUALLY(AutostartEntries(config) == 0);
    Click(dlg, L"check_autoOpenApp");
    ASSERT_EVENTUALLY(AutostartEntries(config) == 1);
  }));
  EXPECT_EQ(Controller().setting.autoStart, 1);
  std::filesystem::remove_all(config / "autostart");
  bool shownChecked = true;
  ASSERT_TRUE(
      RunSettings([&](SDlgOptionApp& dlg) { shownChecked = dlg.FindChildByName(L"check_autoOpenApp")->IsChecked(); }));
  EXPECT_FALSE(shownChecked) << "the box followed the setting, not the session";
}

}  // namespace
