// The recorder at rest: with the main window hidden and nothing recording, the monitor capture
// takes no picture; shown again, the preview draws the screen as it is now; and a recording
// started from rest is whole from its first frame, which shows the screen of the moment it started.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/output/IRecOutput.h"
#include "engine/preview/native/preview_surface.h"
#include "engine/preview/player/CObsPlayer.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "foundation/text/text_convert.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/recorded_span.h"
#include "tests/support/screen_grab.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "uikit/controls/realwndex/SRealWndEx.h"

// Xlib last: its macros would rename words of the headers above.
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/support/XTestInput.h"

#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;

// The top-left quarter of the first monitor, the one the full-screen mode records: the main
// window, centred on it, leaves it free.
constexpr int kPaintedWidth = 480, kPaintedHeight = 270;
constexpr std::uint32_t kBeforeRest = 0x2266DD, kAfterRest = 0xDD6622;
constexpr int kWaitMs = 30000;
// Long enough for a capture still awake to take several pictures at the test's 10 frames a second.
constexpr int kRestMs = 2000;

class MainViewAtRest : public MainViewOnEngine {
 protected:
  static IRecSrcMonitor* Monitor() { return Controller().record.modes.GetCurrentMonitorSource(); }

  // Whether the preview, as the screen shows it, has a pixel of the colour.
  static bool PreviewShows(std::uint32_t rgb) {
    auto* realWindow = Control<SOUI::SRealWndEx>(L"main_op");
    auto* player = realWindow ? static_cast<CObsPlayer*>(realWindow->GetData()) : nullptr;
    if (!player || !Main()->IsWindowVisible()) return false;
    const POINT origin = PreviewClientToScreen(player->m_hWnd, POINT{0, 0});
    const SOUI::CRect client = player->GetClientRect();
    const QImage shown = GrabScreen(RECT{origin.x, origin.y, origin.x + client.Width(), origin.y + client.Height()});
    for (int y = 0; y < shown.height(); y += 2)
      for (int x = 0; x < shown.width(); x += 2)
        if (NearColor(shown.pixel(x, y) & 0xFFFFFF, rgb)) return true;
    return false;
  }

  // The main window's hotkey, as a user presses it.
  static void ToggleMainWindow() { XTestInput().Key(XK_m, XTestInput::kControl); }

  // Shown with the screen painted before rest, then hidden until the capture took no picture for
  // a while.
  void ComeToRest(ScreenPainter& painter) {
    painter.Fill(0, 0, kPaintedWidth, kPaintedHeight, kBeforeRest);
    Start();
    ASSERT_NE(Monitor(), nullptr);
    ASSERT_EVENTUALLY_WITHIN(PreviewShows(kBeforeRest), kWaitMs);
    ToggleMainWindow();
    ASSERT_EVENTUALLY(!Main()->IsWindowVisible());
  }
};

TEST_F(MainViewAtRest, HiddenTheCaptureTakesNoPictureAndShownThePreviewDrawsTheScreenOfNow) {
  ScreenPainter painter;
  ComeToRest(painter);
  QTest::qWait(300);  // a grab under way when the window went
  const std::uint64_t atRest = Monitor()->GetGrabCount();
  QTest::qWait(kRestMs);
  EXPECT_EQ(Monitor()->GetGrabCount(), atRest);

  painter.Fill(0, 0, kPaintedWidth, kPaintedHeight, kAfterRest);
  const auto pressed = Clock::now();
  ToggleMainWindow();
  ASSERT_EVENTUALLY(PreviewShows(kAfterRest));
  EXPECT_GT(Monitor()->GetGrabCount(), atRest);
  RecordProperty("shown_to_preview_ms", std::to_string(SecondsBetween(pressed, Clock::now()) * 1000));
}

TEST_F(MainViewAtRest, ARecordingFromRestIsWholeAndOpensOnTheScreenOfItsStart) {
  ScreenPainter painter;
  ComeToRest(painter);
  QTest::qWait(300);
  painter.Fill(0, 0, kPaintedWidth, kPaintedHeight, kAfterRest);

  const auto asked = Clock::now();
  ASSERT_EQ(Controller().record.StartStop(true, false), 1);
  IRecOutput* output = Controller().record.curOutput;
  ASSERT_NE(output, nullptr);
  ASSERT_EVENTUALLY(output->HasState(IRecOutput::kStateActive));
  const auto active = Clock::now();
  QTest::qWait(1500);
  const auto stopping = Clock::now();
  Controller().record.StartStop(false, false);
  const auto stopped = Clock::now();
  ASSERT_EVENTUALLY_WITHIN(Controller().fileList.getCount() == 1, kWaitMs);

  const std::string path = WideToUtf8Str(Controller().fileList.GetItems()[0].path);
  const MediaCheck media = CheckMedia(path);
  ASSERT_TRUE(media.opened);
  // Within one frame (the fixture records 10 a second) of the time it ran: no length lost to a
  // capture still waking.
  EXPECT_TRUE((RecordedSpan{SecondsBetween(active, stopping), SecondsBetween(asked, stopped)}.Holds(media.duration, 0.1)));
  const auto frames = FrameColours(path, {{media.width / 8, media.height / 8}});
  ASSERT_FALSE(frames.empty());
  EXPECT_TRUE(NearColor(frames.front()[0], kAfterRest, 24)) << std::hex << frames.front()[0];
}

}  // namespace
