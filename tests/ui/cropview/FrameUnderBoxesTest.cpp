// The frame round a recorded region stays on top of everything but the program's own message
// boxes: a box opened while the frame shows lies above it, under a window manager, so that no
// part of the frame covers the box's buttons.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/uikit/uikit_test_app.h"
#include "tests/ui/program_controls.h"
#include "ui/cropview/SDlgCropView.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/msgbox/tip_names.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

// Xlib comes with this one: last, its macros would rename words of the headers above.
#include "tests/engine/window_helper/WindowManagerRun.h"

using namespace SOUI;

namespace {

// Whether the X server has the window's top-left corner at `x`, `y` yet.
bool AtOnTheServer(QWidget* widget, int x, int y) {
  POINT origin{};
  return ServerWindowOrigin(static_cast<unsigned long>(widget->winId()), &origin) && origin.x == x && origin.y == y;
}

class FrameUnderBoxes : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped()) return;
    ui_test::RegisterProgramControls();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
  }
  void TearDown() override {
    if (setup_) TearDownUiResources(std::move(setup_));
    EngineOnTestDisplay::TearDown();
  }

  std::unique_ptr<UiResourceSetup> setup_;
};

// The box asking whether to leave while a region records; the frame's corner mark lies across
// 取消, as it did on a 200 % desktop. Every pixel of both buttons shows as the box drew it.
TEST_F(FrameUnderBoxes, TheQuitBoxWhileARegionRecordsShowsItsButtonsWhole) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  auto* frame = new SDlgCropView(nullptr);
  ASSERT_NE(frame->Create(), nullptr);
  frame->SendMessage(WM_INITDIALOG);
  frame->MoveWindow(CRect(200, 200, 1000, 700), TRUE);
  frame->ShowWindow(SW_SHOWNOACTIVATE);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->GetNativeWidget()->windowHandle()));

  SDlgTipChina box(L"提示", L"软件正在录制中，您确定要关闭吗？", L"当前录制的内容将自动保存。", L"", L"确定", L"取消");
  int differing = 0, compared = 0;
  QTimer::singleShot(0, [&] {
    std::function<void()> look = [&] {
      if (!box.m_hWnd || !box.IsWindowVisible() ||
          !QTest::qWaitForWindowExposed(box.GetNativeWidget()->windowHandle(), 50)) {
        QTimer::singleShot(20, look);
        return;
      }
      const CRect boxRect = box.GetWindowRect();
      const CRect no = box.FindChildByName(tip_names::kNo)->GetWindowRect();
      // The frame's top-left corner mark across the middle of 取消.
      const int x = boxRect.left + (no.left + no.right) / 2 - 2, y = boxRect.top + (no.top + no.bottom) / 2 - 2;
      frame->MoveWindow(CRect(x, y, x + 600, y + 400), TRUE);
      const bool moved = VELMARIS_WAIT_FOR(AtOnTheServer(frame->GetNativeWidget(), x, y), 10000);
      EXPECT_TRUE(moved) << "the frame never reached its place across 取消";
      // A restacking that answers the move comes after it: the buttons are looked at until they show
      // whole, and a box left under the frame never does.
      const QImage drawn = box.GetNativeWidget()->grab().toImage();
      const std::vector<RECT> buttons{box.FindChildByName(tip_names::kNo)->GetWindowRect(),
                                      box.FindChildByName(tip_names::kOk)->GetWindowRect()};
      static_cast<void>(VELMARIS_WAIT_FOR((differing = PixelsShownOtherwise(drawn, boxRect, buttons, &compared)) == 0, 3000));
      box.EndDialog(2);
    };
    look();
  });
  box.DoModal(nullptr);
  frame->DestroyWindow();
  EXPECT_GT(compared, 0);
  EXPECT_EQ(differing, 0) << "of " << compared << " pixels of the buttons";
}

}  // namespace
