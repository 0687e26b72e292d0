// The monitor dialog over the running controller with the full-screen mode current: another
// monitor moves the capture there and gives the full-screen canvas its size, the live preview
// shows it, the monitor in use changes nothing, and closing keeps the change.
#include <gtest/gtest.h>

#include <obs.h>

#include <QImage>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tests/dialogs/dialogs_fixture.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "tests/ui/mainwnd/view/view_input.h"

#include "app/controller/mode_keys.h"
#include "dialogs/region/SDlgOptionMonitor.h"
#include "engine/canvas/CObsVideoHelper.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/task_sources.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"

namespace monitor_choice_test {

constexpr std::uint32_t kLeftColour = 0x3050B0;
constexpr std::uint32_t kRightColour = 0xD08020;

std::pair<int, int> Canvas() {
  obs_video_info ovi{};
  obs_get_video_info(&ovi);
  return {static_cast<int>(ovi.base_width), static_cast<int>(ovi.base_height)};
}

bool NearColour(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 40) return false;
  return true;
}

std::uint32_t ScreenRgb(const QPoint& at) {
  const QImage pixel = GrabScreen(RECT{at.x(), at.y(), at.x() + 1, at.y() + 1});
  return pixel.isNull() ? 0 : (pixel.pixel(0, 0) & 0xFFFFFFu);
}

// Counts libobs's canvas resets while it lives, passing every message on to the handler before it.
class CanvasResetCount {
 public:
  CanvasResetCount() {
    base_get_log_handler(&previous_, &previousParam_);
    base_set_log_handler(&CanvasResetCount::Log, this);
  }
  ~CanvasResetCount() { base_set_log_handler(previous_, previousParam_); }
  CanvasResetCount(const CanvasResetCount&) = delete;
  CanvasResetCount& operator=(const CanvasResetCount&) = delete;
  int resets() const { return resets_; }

 private:
  static void Log(int level, const char* format, va_list args, void* param) {
    auto* self = static_cast<CanvasResetCount*>(param);
    if (std::strstr(format, "video settings reset")) ++self->resets_;
    if (self->previous_) self->previous_(level, format, args, self->previousParam_);
  }
  log_handler_t previous_ = nullptr;
  void* previousParam_ = nullptr;
  std::atomic<int> resets_{0};
};

using MainViewMonitorChoice = MainViewOnEngine;

TEST_F(MainViewMonitorChoice, AnotherMonitorMovesTheCaptureAndSizesTheCanvasAndClosingKeepsIt) {
  ScreenPainter painter;
  painter.Fill(0, 0, 1920, 1080, kLeftColour);
  painter.Fill(1920, 0, 1920, 1080, kRightColour);
  Start();
  ASSERT_EQ(Controller().record.modes.GetCurrentKey(), kModeKeyFullscreen);
  IRecTask* task = Controller().record.modes.GetCurrentBuilder()->GetRecTask();
  IRecSrcMonitor* source = GetTaskMonitorSource(task);
  ASSERT_NE(source, nullptr);
  ASSERT_EQ(source->GetMonitor(), 0);
  SOUI::SDlgOptionMonitor dialog(task);
  const auto result = dialogs_test::DialogOnScreen::RunDialog(dialog, [&](SOUI::SDlgBase& dlg, XTestInput&) {
    auto* list = dlg.FindChildByName2<SOUI::SComboBoxEx>(L"monitor_select");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetLBText(0), L"显示器1");
    EXPECT_EQ(list->GetLBText(1), L"显示器2");
    EXPECT_EQ(list->GetCurSel(), 0);

    // A size no monitor has: whatever sizes the canvas shows.
    ASSERT_EQ(CObsVideoHelper::GetInstance()->SetCanvasSize(640, 360), 1);
    {
      CanvasResetCount counted;
      dialog.ApplyMonitor();  // the monitor in use
      EXPECT_EQ(counted.resets(), 0);
    }
    EXPECT_EQ(Canvas(), std::make_pair(640, 360));
    EXPECT_EQ(source->GetMonitor(), 0);

    CanvasResetCount counted;
    ASSERT_TRUE(PickComboItem(list, 1));
    ASSERT_EVENTUALLY(source->GetMonitor() == 1);
    EXPECT_EQ(Canvas(), std::make_pair(1920, 1080));
    EXPECT_EQ(counted.resets(), 1) << "the full-screen canvas is set once for another monitor";
    SOUI::SWindow* preview = dlg.FindChildByName(L"moniset_op");
    const SOUI::CRect rc = preview->GetWindowRect();
    const QPoint middle = dlg.GetNativeWidget()->mapToGlobal(QPoint(rc.CenterPoint().x, rc.CenterPoint().y));
    EXPECT_TRUE(VELMARIS_WAIT_FOR(NearColour(ScreenRgb(middle), kRightColour), 15000))
        << std::hex << ScreenRgb(middle);
    ClickControl(dlg.FindChildByName(L"btn_close"));
  });
  EXPECT_EQ(result, SOUI::SDlgOptionMonitor::kClosed);
  EXPECT_EQ(source->GetMonitor(), 1);
  EXPECT_EQ(Canvas(), std::make_pair(1920, 1080));
}

}  // namespace monitor_choice_test
