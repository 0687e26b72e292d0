// The custom-area mode chosen in the running main view: its entry in the mode list opens the real
// region dialog; Esc there puts the list back, the entry chosen again opens the dialog again, and a
// region chosen with the pointer is exactly what the next recording shows. While it records, the frame round the area shows its band, lets
// clicks inside through, and moves the recorded area when dragged.
#include <gtest/gtest.h>

#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "tests/uikit/uikit_test_app.h"
#include "tests/support/qt_eventually.h"

#include <X11/keysym.h>

#include "app/controller/mode_keys.h"
#include "dialogs/region/SDlgOptionCrop.h"
#include "engine/output/IRecOutput.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/crop_monitor_table.h"
#include "modes/builders/task_sources.h"
#include "tests/support/screen_grab.h"
#include "tests/support/server_dpi.h"
#include "ui/cropview/SDlgCropView.h"
#include "ui/cropview/crop_frame_geometry.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/support/XTestInput.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace custom_area_run_test {

constexpr int kWaitMs = 20000;
constexpr int kCropEntry = 1;
constexpr int kPreset640x480 = 1;
constexpr std::uint32_t kLeftColour = 0x3050B0;
constexpr std::uint32_t kRightColour = 0x30A050;
constexpr std::uint32_t kMarkerColour = 0xE0D020;
// The dialog's first selection moved onto the right monitor: its top-left corner there.
constexpr int kRegionLeft = 1920 + 384;
constexpr int kRegionTop = 216;

bool NearColour(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 40) return false;
  return true;
}

// Runs `act` on the region dialog once it shows and holds the keyboard; `done` is set after. A
// dialog that never gets that far is ended, so that the test fails instead of hanging.
void WhenRegionDialogShows(const std::function<void(SOUI::SDlgOptionCrop&)>& act, bool& done,
                           std::chrono::steady_clock::time_point giveUp = std::chrono::steady_clock::now() +
                                                                           std::chrono::milliseconds(kWaitMs)) {
  auto* dialog =
      dynamic_cast<SOUI::SDlgOptionCrop*>(SOUI::SNativeWnd::FromHwnd(CMgrDlgRecall::Instance()->GetTopHwnd()));
  if (!dialog || !dialog->IsWindowVisible() || !dialog->HoldsKeyboard()) {
    if (std::chrono::steady_clock::now() > giveUp) {
      ADD_FAILURE() << (dialog ? "the region dialog never held the keyboard" : "no region dialog");
      if (dialog) dialog->EndDialog(SOUI::SDlgOptionCrop::kCancelled);
      return;
    }
    uikit_test::Later([act, &done, giveUp] { WhenRegionDialogShows(act, done, giveUp); });
    return;
  }
  act(*dialog);
  done = true;
}

// Chooses the custom area in the mode list: the dialog's first selection moved onto the right
// monitor, 640 × 480 at (kRegionLeft, kRegionTop).
void ChooseTheRegion(SOUI::SComboBoxEx* mode) {
  bool chosen = false;
  uikit_test::Later([&] {
    WhenRegionDialogShows(
        [](SOUI::SDlgOptionCrop& dialog) {
          // Over both monitors at every scale, its bar on the screen.
          const SOUI::CRect desktop(0, 0, 3840, 1080);
          const SOUI::CRect bar = dialog.FindChildByName(L"win_setting")->GetWindowRect();
          if (!(dialog.GetWindowRect() == desktop) || !(desktop.IntersectWith(bar) == bar)) {
            // Off the screen it cannot be used: ended, so that the test fails instead of hanging.
            ADD_FAILURE() << "the region dialog does not cover the monitors, or its bar is off them";
            dialog.EndDialog(SOUI::SDlgOptionCrop::kCancelled);
            return;
          }
          XTestInput().Drag(960, 540, 960 + 1920, 540);
          ASSERT_EVENTUALLY(dialog.GetMonitorIndex() == 1);
          ASSERT_TRUE(PickComboItem(dialog.FindChildByName2<SOUI::SComboBoxEx>(L"custom"), kPreset640x480));
          ASSERT_EVENTUALLY(dialog.GetSelection().right - dialog.GetSelection().left == 640);
          XTestInput().Key(XK_Return);
        },
        chosen);
  });
  ASSERT_TRUE(PickComboItem(mode, kCropEntry));
  ASSERT_EVENTUALLY_WITHIN(chosen, kWaitMs);
  ASSERT_EVENTUALLY(mode->GetCurSel() == kCropEntry);
}

using MainViewCustomArea = MainViewOnEngine;

TEST_F(MainViewCustomArea, TheModeOpensTheRegionDialogAndRecordsExactlyTheChosenRegion) {
  ScreenPainter painter;
  painter.Fill(0, 0, 1920, 1080, kLeftColour);
  painter.Fill(1920, 0, 1920, 1080, kRightColour);
  // 200 × 150 at (100, 100) of the region; even edges, which the chroma planes keep sharp.
  painter.Fill(kRegionLeft + 100, kRegionTop + 100, 200, 150, kMarkerColour);
  Start();
  auto* mode = Control<SOUI::SComboBoxEx>(L"cbb_mode");
  ASSERT_NE(mode, nullptr);
  ASSERT_EQ(mode->GetCurSel(), 0);

  bool cancelled = false;
  uikit_test::Later([&] {
    WhenRegionDialogShows([](SOUI::SDlgOptionCrop&) { XTestInput().Key(XK_Escape); }, cancelled);
  });
  ASSERT_TRUE(PickComboItem(mode, kCropEntry));
  ASSERT_EVENTUALLY_WITHIN(cancelled, kWaitMs);
  ASSERT_EVENTUALLY(mode->GetCurSel() == 0);
  EXPECT_EQ(Controller().record.modes.GetCurrentKey(), kModeKeyFullscreen);

  ASSERT_NO_FATAL_FAILURE(ChooseTheRegion(mode));
  EXPECT_EQ(Controller().record.modes.GetCurrentKey(), kModeKeyCrop);
  // The entry chosen again, while its mode is the current one, opens the dialog again; the region
  // chosen stays (below) when it is cancelled.
  bool reopened = false;
  uikit_test::Later([&] {
    WhenRegionDialogShows([](SOUI::SDlgOptionCrop&) { XTestInput().Key(XK_Escape); }, reopened);
  });
  ASSERT_TRUE(PickComboItem(mode, kCropEntry));
  ASSERT_EVENTUALLY_WITHIN(reopened, kWaitMs);
  ASSERT_EVENTUALLY(!dynamic_cast<SOUI::SDlgOptionCrop*>(
      SOUI::SNativeWnd::FromHwnd(CMgrDlgRecall::Instance()->GetTopHwnd())));
  EXPECT_EQ(mode->GetCurSel(), kCropEntry);
  EXPECT_EQ(Controller().record.modes.GetCurrentKey(), kModeKeyCrop);
  const MonitorTable& monitors = GetCropMonitorTable();
  ASSERT_EQ(monitors.size(), 2u);
  EXPECT_EQ(monitors.at(0).right, 1920);
  EXPECT_EQ(monitors.at(1).left, 1920);
  EXPECT_EQ(monitors.at(1).right, 3840);

  const std::filesystem::path file = RecordFor(1500);
  ASSERT_FALSE(file.empty());
  const MediaCheck media = CheckMedia(file.string());
  EXPECT_EQ(media.width, 640);
  EXPECT_EQ(media.height, 480);
  struct Point {
    int x, y;
    std::uint32_t colour;
  } const points[] = {
      {100, 100, kMarkerColour}, {299, 249, kMarkerColour}, {96, 100, kRightColour}, {100, 96, kRightColour},
      {304, 249, kRightColour},  {299, 254, kRightColour},  {2, 2, kRightColour},    {637, 477, kRightColour},
  };
  std::vector<std::pair<int, int>> at;
  for (const Point& p : points) at.emplace_back(p.x, p.y);
  const auto frames = FrameColours(file.string(), at);
  ASSERT_FALSE(frames.empty());
  for (size_t i = 0; i < std::size(points); ++i)
    EXPECT_TRUE(NearColour(frames.back()[i], points[i].colour))
        << "at " << points[i].x << "," << points[i].y << ": " << std::hex << frames.back()[i];
}

// The same on a desktop scaled to 150 %, the program started on it: the region is chosen and
// recorded in screen pixels.
TEST(MainViewCustomAreaScaled, AtOneHundredFiftyPercentTheRegionChosenRecordsAtItsSizeInScreenPixels) {
  ServerDpi scaled(144);
  EXPECT_EQ(RunTestInChild("MainViewCustomArea.TheModeOpensTheRegionDialogAndRecordsExactlyTheChosenRegion", {}), 0);
}

constexpr QRgb kBandColour = qRgb(246, 152, 96);
constexpr std::uint32_t kTargetColour = 0xC03040;
const RECT kRightMonitor{1920, 0, 3840, 1080};
// (100, 50)–(900, 650) of the right monitor, set on the mode's task after the dialog's choice.
const SOUI::CRect kRegion(1920 + 100, 50, 1920 + 900, 650);

// A plain window of another kind under the middle of the area, counting the presses it gets.
class TargetWindow : public QWidget {
 public:
  TargetWindow() : QWidget(nullptr, Qt::FramelessWindowHint) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(kTargetColour));
    setPalette(p);
    setGeometry(kRegion.CenterPoint().x - 100, kRegion.CenterPoint().y - 100, 200, 200);
  }
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class MainViewCustomAreaFrame : public MainViewOnEngine {
 protected:
  // The custom area chosen and recording, with its frame shown.
  void StartRecordingTheArea() {
    Start();
    ASSERT_NO_FATAL_FAILURE(ChooseTheRegion(Control<SOUI::SComboBoxEx>(L"cbb_mode")));
    IRecTask* task = Controller().record.modes.GetCurrentBuilder()->GetRecTask();
    ASSERT_NE(task->SetCropByType(RecSrcMonitor, kRegion.left - kRightMonitor.left, kRegion.top,
                                  kRightMonitor.right - kRegion.right, kRightMonitor.bottom - kRegion.bottom),
              nullptr);
    ASSERT_EQ(Controller().StartOrPause(), 1);
    ASSERT_EVENTUALLY_WITHIN(Controller().record.curOutput->HasState(IRecOutput::kStateActive), kWaitMs);
    ASSERT_EVENTUALLY((view_ = Frame()) != nullptr && view_->IsWindowVisible());
  }
  static SOUI::SDlgCropView* Frame() {
    const ModeBuilderPtr builder = Controller().record.modes.GetCurrentBuilder();
    return builder ? dynamic_cast<SOUI::SDlgCropView*>(SOUI::SNativeWnd::FromHwnd(builder->GetModeWindow())) : nullptr;
  }
  static SourceCrop RecordedCrop() {
    IRecTask* task = Controller().record.modes.GetCurrentBuilder()->GetRecTask();
    IRecSrcMonitor* monitor = GetTaskMonitorSource(task);
    return monitor ? task->GetSourceCrop(monitor->GetName()) : SourceCrop{-1, -1, -1, -1};
  }

  ScreenPainter painter_;
  SOUI::SDlgCropView* view_ = nullptr;
};

TEST_F(MainViewCustomAreaFrame, ShowsItsBandRoundTheAreaLetsClicksInsideThroughAndGoesWithTheStop) {
  painter_.Fill(0, 0, 3840, 1080, kRightColour);
  TargetWindow target;
  target.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(target.windowHandle()));
  ASSERT_NO_FATAL_FAILURE(StartRecordingTheArea());
  const HWND hwnd = view_->m_hWnd;
  const SOUI::CRect frame = view_->GetWindowRect();
  EXPECT_EQ(frame, SOUI::CRect(2015, 45, 2015 + 810, 45 + 610));

  // The band's pieces in its colour, the screen below between them and inside.
  ASSERT_EVENTUALLY(GrabScreen(frame).pixel(1, 1) == kBandColour);
  const QImage shown = GrabScreen(frame);
  for (const SOUI::CRect& piece : SOUI::CropFramePieces(frame.Size(), 5)) {
    const SOUI::CPoint c = piece.CenterPoint();
    EXPECT_EQ(shown.pixel(c.x, c.y), kBandColour) << c.x << "," << c.y;
  }
  const int middle = frame.Width() / 2;
  EXPECT_EQ(shown.pixel(middle, 2), kBandColour) << "the top side's middle line";
  for (const QPoint off : {QPoint(middle, 0), QPoint(middle, 4), QPoint(0, frame.Height() / 2)})
    EXPECT_EQ(shown.pixel(off) & 0xFFFFFF, kRightColour) << off.x() << "," << off.y();
  EXPECT_EQ(shown.pixel(frame.Width() / 2, frame.Height() / 2) & 0xFFFFFF, kTargetColour);

  XTestInput().Click(kRegion.CenterPoint().x, kRegion.CenterPoint().y);
  ASSERT_EVENTUALLY(target.presses == 1);

  Controller().record.StartStop(false, false);
  ASSERT_EVENTUALLY_WITHIN(SOUI::SNativeWnd::FromHwnd(hwnd) == nullptr, kWaitMs);
  ASSERT_EVENTUALLY((GrabScreen(frame).pixel(1, 1) & 0xFFFFFF) == kRightColour);
}

std::string Text(const SourceCrop& c) {
  return std::to_string(c.left) + "," + std::to_string(c.top) + "," + std::to_string(c.right) + "," +
         std::to_string(c.bottom);
}

TEST_F(MainViewCustomAreaFrame, DraggingTheBandMovesTheRecordedAreaWithinTheMonitorAndTheDrawingWindowWithIt) {
  painter_.Fill(0, 0, 3840, 1080, kRightColour);
  ASSERT_NO_FATAL_FAILURE(StartRecordingTheArea());
  SOUI::SNativeWnd* tool = SOUI::SNativeWnd::FromHwnd(views_->GetPaintToolWindow());
  SOUI::SNativeWnd* board = SOUI::SNativeWnd::FromHwnd(views_->GetPaintBoardWindow());
  ASSERT_TRUE(tool && board);
  const SOUI::CRect toolAt = tool->GetWindowRect();
  const struct {
    const char* name;
    int dx, dy;  // the pointer's way; the screen's edges may shorten it
  } drags[] = {{"inside", -150, 100},        {"past the left edge", -1500, 0},    {"past the top edge", 0, -600},
               {"past the right edge", 1600, 0}, {"past the bottom edge", 0, 900}};
  for (int scale : {100, 150}) {
    view_->SetScale(scale);
    views_->SetCropViewRegion(view_->m_hWnd, 1, RecordedCrop());
    const int band = SOUI::CropBand(scale);
    for (const auto& drag : drags) {
      SCOPED_TRACE(std::string(drag.name) + " at " + std::to_string(scale) + " %");
      const SOUI::CRect from = view_->GetWindowRect();
      // On the thick end of the top side.
      const QPoint grip(from.left + 10, from.top + band / 2);
      ASSERT_EVENTUALLY(GrabScreen(SOUI::CRect(grip.x(), grip.y(), grip.x() + 1, grip.y() + 1)).pixel(0, 0) == kBandColour);
      // As a hand drags: the button held until the frame has followed the pointer.
      XTestInput input;
      input.MovePointer(grip.x(), grip.y());
      input.Press();
      auto sign = [](int v) { return (v > 0) - (v < 0); };
      input.MovePointer(grip.x() + 20 * sign(drag.dx), grip.y() + 20 * sign(drag.dy));
      input.MovePointer(grip.x() + drag.dx, grip.y() + drag.dy);
      const QPoint moved = QCursor::pos() - grip;
      SOUI::CRect proposed = from;
      proposed.OffsetRect(moved.x(), moved.y());
      const SOUI::CropMove expected = SOUI::MoveCropFrame(proposed, kRightMonitor, band);
      const bool placed = VELMARIS_WAIT_FOR(view_->GetWindowRect() == expected.frame, 5000);
      input.Release();
      const SOUI::CRect at = view_->GetWindowRect();
      ASSERT_TRUE(placed) << at.left << "," << at.top << " " << at.Width() << "x" << at.Height() << " for a move of "
                          << moved.x() << "," << moved.y();
      const SourceCrop crop = RecordedCrop();
      EXPECT_EQ(Text(crop), Text(expected.insets));
      SOUI::CRect inner = expected.frame;
      inner.DeflateRect(band, band);
      EXPECT_EQ(board->GetWindowRect(), inner);
      EXPECT_EQ(tool->GetWindowRect(), toolAt);
    }
  }
}

}  // namespace custom_area_run_test
