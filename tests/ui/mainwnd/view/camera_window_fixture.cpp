#include "tests/ui/mainwnd/view/camera_window_fixture.h"

#include <QImage>

#include "app/controller/mode_keys.h"
#include "modes/builders/task_sources.h"
#include "modes/camera/camera_task_counters.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/controls/combobox/SComboBoxEx.h"

namespace {

char ColourLetter(QRgb c) {
  if (qRed(c) > 150 && qBlue(c) < 100 && qGreen(c) < 100) return 'R';
  if (qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100) return 'B';
  return '?';
}

}  // namespace

std::string ColourLetters(const std::vector<std::uint32_t>& colours) {
  std::string letters;
  for (std::uint32_t c : colours) letters += ColourLetter(qRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
  return letters;
}

std::string QuadrantColours(const RECT& window) {
  const QImage shot = GrabScreen(window);
  if (shot.isNull()) return "none";
  const int w = shot.width(), h = shot.height();
  // Below the tool bar's band, well inside each quadrant.
  const QPoint points[] = {{w / 4, 3 * h / 8}, {3 * w / 4, 3 * h / 8}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
  std::string letters;
  for (const QPoint& p : points) letters += ColourLetter(shot.pixel(p));
  return letters;
}

std::string RectText(const RECT& rc) {
  return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom);
}

void CameraWindowOnMain::StartWithCameras() {
  StartToRecordTheLeftMonitor();
  auto* combo = Control<SOUI::SComboBoxEx>(L"cbb_dshow_normal");
  ASSERT_NE(combo, nullptr);
  ASSERT_EVENTUALLY_WITHIN(combo->GetCount() == 4 && !combo->IsDisabled(), kWaitMs);
}

void CameraWindowOnMain::StartInTheCameraMode() {
  ASSERT_NO_FATAL_FAILURE(StartWithCameras());
  ASSERT_EQ(Controller().record.SwitchMode(kModeKeyDshow), 1);
  ASSERT_EVENTUALLY_WITHIN(GetCameraTaskCount() == 0, kWaitMs);
  ASSERT_EQ(Controller().record.SetCameraDevice(L"Cam C"), 101);
  Refresh();
}

void CameraWindowOnMain::ChooseCamera(int index) {
  ASSERT_TRUE(PickComboItem(Control<SOUI::SComboBoxEx>(L"cbb_dshow_normal"), index));
  ASSERT_EVENTUALLY(Camera()->IsWindowVisible());
}

void CameraWindowOnMain::ClickTool(const wchar_t* name) {
  SOUI::SWindow* bar = Camera()->FindChildByName(L"wnd_tool_content");
  ASSERT_NE(bar, nullptr);
  XTestInput input;
  int nudge = 0;
  // Moved within the window until it sees the pointer: a window just resized may not have yet.
  ASSERT_TRUE(uikit_test::PumpUntil([&] {
    const SOUI::CRect rc = Place();
    nudge ^= 1;
    input.MovePointer(rc.left + rc.Width() / 2 + nudge, rc.top + rc.Height() / 2);
    return bar->IsVisible(TRUE);
  }));
  ClickControl(Camera()->FindChildByName(name));
}

IRecSrcDShow* CameraWindowOnMain::OverlayCamera() {
  return GetTaskDShowSource(CBllMain::GetInstance()->record.modes.GetRecTask(kModeKeyCamera));
}

std::string CameraWindowOnMain::OverlayDevice() {
  IRecSrcDShow* camera = OverlayCamera();
  return camera ? camera->GetVideoDeviceId() : "(none)";
}
