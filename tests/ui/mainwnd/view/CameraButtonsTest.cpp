// The floating camera buttons over the main window's preview: shown only in the camera mode,
// disabled while a recording starts or runs, turning and mirroring the recorded camera item, and
// hidden with the main window.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <string>

#include "app/controller/mode_keys.h"
#include "engine/output/IRecOutput.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/IModeBuilder.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/ui/mainwnd/view/camera_window_fixture.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "ui/camera/SDlgFlowDisplayer.h"
#include "uikit/controls/realwndex/SRealWndEx.h"

namespace {

using SOUI::CRect;

SOUI::SDlgFlowDisplayer* Buttons() { return GetMainDlg()->GetFlowDisplayer(); }
SOUI::SWindow* Button(const wchar_t* name) { return Buttons()->FindChildByName(name); }

class CameraButtons : public CameraWindowOnMain {
 protected:
  // The camera mode on Cam C, its camera item found.
  void StartWithTheCameraItem() {
    ASSERT_NO_FATAL_FAILURE(StartInTheCameraMode());
    task_ = Controller().record.modes.GetRecTask(kModeKeyDshow);
    ASSERT_NE(OverlayCameraOf(task_), nullptr);
    name_ = OverlayCameraOf(task_)->GetName();
  }
  static IRecSrc* OverlayCameraOf(IRecTask* task) {
    const auto sources = task ? task->GetSourcesByType(2) : std::vector<IRecSrc*>{};
    return sources.empty() ? nullptr : sources.front();
  }
  // The preview's picture round its centre, as QuadrantColours letters.
  static std::string PreviewCentre() {
    auto* preview = Control<SOUI::SRealWndEx>(L"main_op");
    CRect rc = preview->GetWindowRect();
    Main()->ClientToScreen(&rc);
    const CRect centre(rc.CenterPoint().x - 40, rc.CenterPoint().y - 40, rc.CenterPoint().x + 40, rc.CenterPoint().y + 40);
    return QuadrantColours(centre);
  }

  IRecTask* task_ = nullptr;
  std::string name_;
};

TEST_F(CameraButtons, ShowOnlyInTheCameraModeOverThePreview) {
  ASSERT_NO_FATAL_FAILURE(StartWithCameras());
  ASSERT_NE(Buttons(), nullptr);
  EXPECT_FALSE(Button(L"btn_rotate")->IsVisible(TRUE));  // full screen
  ASSERT_EQ(Controller().record.SwitchMode(kModeKeyDshow), 1);
  Refresh();
  EXPECT_TRUE(Button(L"btn_rotate")->IsVisible(TRUE));
  EXPECT_TRUE(Button(L"btn_mirror")->IsVisible(TRUE));
  // Laid over the preview.
  auto* preview = Control<SOUI::SRealWndEx>(L"main_op");
  CRect area = preview->GetWindowRect();
  Main()->ClientToScreen(&area);
  ASSERT_EVENTUALLY(Buttons()->IsWindowVisible() && Buttons()->GetWindowRect() == area);
  // Hidden with the main window and shown with it again.
  Main()->ShowWindow(SW_HIDE);
  ASSERT_EVENTUALLY(!Buttons()->IsWindowVisible());
  Main()->ShowWindow(SW_SHOW);
  ASSERT_EVENTUALLY(Buttons()->IsWindowVisible());
}

TEST_F(CameraButtons, FourQuarterTurnsAndTwoMirrorsBringTheCameraBack) {
  ASSERT_NO_FATAL_FAILURE(StartWithTheCameraItem());
  ASSERT_EVENTUALLY_WITHIN(PreviewCentre() == "BRRR", kWaitMs);
  const float first = task_->GetSourceRotation(name_);
  for (int turn = 1; turn <= 4; ++turn) {
    SCOPED_TRACE(turn);
    ClickControl(Button(L"btn_rotate"));
    ASSERT_EVENTUALLY(static_cast<int>(task_->GetSourceRotation(name_)) == (static_cast<int>(first) + 90 * turn) % 360);
  }
  ASSERT_EVENTUALLY(PreviewCentre() == "BRRR");

  const float scale = task_->GetSourceTransform(name_).scaleX;
  for (int mirror = 1; mirror <= 2; ++mirror) {
    SCOPED_TRACE(mirror);
    ClickControl(Button(L"btn_mirror"));
    ASSERT_EVENTUALLY(task_->GetSourceTransform(name_).scaleX == (mirror == 1 ? -scale : scale));
    const RECT rc = task_->GetSourceRect(name_);
    EXPECT_EQ(std::min(rc.left, rc.right), 0);
    EXPECT_EQ(std::min(rc.top, rc.bottom), 0);
  }
  ASSERT_EVENTUALLY(PreviewCentre() == "BRRR");
}

TEST_F(CameraButtons, AreDisabledWhileARecordingStartsOrRuns) {
  ASSERT_NO_FATAL_FAILURE(StartWithTheCameraItem());
  EXPECT_FALSE(Button(L"btn_rotate")->IsDisabled(TRUE));
  ASSERT_EQ(Controller().StartOrPause(), 1);
  IRecOutput* output = Controller().record.curOutput;
  ASSERT_NE(output, nullptr);
  // Told by the output's first signal, while it starts or once it records.
  ASSERT_EVENTUALLY(Button(L"btn_rotate")->IsDisabled(TRUE) && Button(L"btn_mirror")->IsDisabled(TRUE));
  ASSERT_EVENTUALLY_WITHIN(output->HasState(IRecOutput::kStateActive), kWaitMs);
  QTest::qWait(200);  // the signals of the start have all been shown
  EXPECT_TRUE(Button(L"btn_rotate")->IsDisabled(TRUE));
  EXPECT_TRUE(Button(L"btn_mirror")->IsDisabled(TRUE));
  Controller().record.StartStop(false, false);
  ASSERT_EVENTUALLY_WITHIN(!output->HasState(IRecOutput::kStateActive), kWaitMs);
  ASSERT_EVENTUALLY(!Button(L"btn_rotate")->IsDisabled(TRUE) && !Button(L"btn_mirror")->IsDisabled(TRUE));
}

}  // namespace
