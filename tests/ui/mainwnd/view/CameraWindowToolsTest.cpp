// The camera window's tool bar as a person uses it: turning and mirroring its own picture, the
// resolution menu, the loading message, the edges that keep the camera's ratio, and the close
// button that switches the camera overlay off.
#include <gtest/gtest.h>

#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/controller/mode_keys.h"
#include "engine/task/IRecTask.h"
#include "modes/camera/camera_task_counters.h"
#include "platform/kit/menu/SMenuEx.h"
#include "platform/kit/menu/SMenuPopup.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/camera_window_fixture.h"
#include "tests/ui/mainwnd/view/recording_options_input.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/controls/combobox/SComboBoxEx.h"
#include "uikit/msgbox/SDlgTipChina.h"

namespace {

using SOUI::CRect;

constexpr int kCamC = 2;
constexpr int kOffItem = 3;

// Every source of every mode as the scenes place it: what the window's tools must leave alone.
std::string Scenes() {
  std::string text;
  CMgrMode& modes = CBllMain::GetInstance()->record.modes;
  for (const ModeEntry& mode : kModeEntries) {
    IRecTask* task = modes.GetRecTask(mode.key);
    if (!task) continue;
    for (IRecSrc* source : task->GetSources()) {
      const SourceTransform t = task->GetSourceTransform(source->GetName());
      text += source->GetName() + ":" + std::to_string(t.rotation) + "," + std::to_string(t.scaleX) + ";";
    }
  }
  return text;
}

// The open menu's items as "text;text*" (* checked), once it shows; then the row of `choose`
// (1-based, 0 for none) is clicked, or the menu is dismissed.
void WhenMenuShows(std::wstring& items, int choose, bool& done) {
  SOUI::SMenuEx* menu = SOUI::SMenuEx::GetTrackedMenu();
  SOUI::SMenuPopup* popup = menu ? menu->GetPopup() : nullptr;
  if (!popup || !QTest::qWaitForWindowExposed(popup->GetNativeWidget()->windowHandle(), 100)) {
    uikit_test::Later([&items, choose, &done] { WhenMenuShows(items, choose, done); });
    return;
  }
  for (int i = 0; i < menu->GetMenuItemCount(); ++i)
    items += menu->GetMenuItem(i)->text + (menu->GetMenuItem(i)->checked ? L"*;" : L";");
  done = true;
  if (choose == 0) {
    menu->EndMenu(0);
    return;
  }
  const CRect row = popup->FindItem(choose)->GetWindowRect();
  const QPoint at = popup->GetNativeWidget()->mapToGlobal(QPoint(row.CenterPoint().x, row.CenterPoint().y));
  XTestInput input;
  input.MovePointer(at.x(), at.y());
  QTest::qWait(50);
  input.Click(at.x(), at.y());
}

class CameraWindowTools : public CameraWindowOnMain {
 protected:
  void SetUp() override {
    CameraWindowOnMain::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(StartWithCameras());
    ASSERT_NO_FATAL_FAILURE(ChooseCamera(kCamC));
    ASSERT_EVENTUALLY_WITHIN(QuadrantColours(Place()) == "BRRR", kWaitMs);
  }
  // Picks the menu's row `choose` (1-based) after the resolution button; the items it listed.
  std::wstring ChooseResolution(int choose) {
    std::wstring items;
    bool done = false;
    uikit_test::Later([&] { WhenMenuShows(items, choose, done); });
    ClickTool(L"btn_resolution");
    EXPECT_TRUE(VELMARIS_WAIT_FOR(done && !SOUI::SMenuEx::GetTrackedMenu(), kWaitMs));
    return items;
  }
};

TEST_F(CameraWindowTools, RotateAndMirrorTurnOnlyTheWindowsOwnPicture) {
  const std::string scenes = Scenes();
  const CRect first = Place();
  const CRect sideways(first.left, first.top, first.left + first.Height(), first.top + first.Width());
  struct Step {
    const wchar_t* button;
    const char* colours;
    bool sideways;
  };
  // Clockwise: the blue quadrant goes round the corners; mirroring flips it left to right.
  const Step steps[] = {{L"btn_rotate", "RBRR", true},  {L"btn_rotate", "RRRB", false}, {L"btn_rotate", "RRBR", true},
                        {L"btn_rotate", "BRRR", false}, {L"btn_mirror", "RBRR", false}, {L"btn_mirror", "BRRR", false}};
  int n = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(n++);
    ASSERT_NO_FATAL_FAILURE(ClickTool(step.button));
    const CRect expected = step.sideways ? sideways : first;
    ASSERT_TRUE(VELMARIS_WAIT_FOR(Place() == expected, 5000)) << RectText(Place()) << " not " << RectText(expected);
    ASSERT_EVENTUALLY(QuadrantColours(Place()) == step.colours);
  }
  EXPECT_EQ(Camera()->GetRotation(), 0);
  EXPECT_EQ(Scenes(), scenes);
}

TEST_F(CameraWindowTools, TheResolutionMenuListsTheCamerasSizesAndFitsTheHeightToTheChoice) {
  Camera()->SetWindowPos(nullptr, 100, 100, 1280, 720, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EVENTUALLY(Place().Width() == 1280);
  ASSERT_EQ(OverlayCamera()->GetResolution(), "640x480");  // Cam C's size as the source took it
  EXPECT_EQ(ChooseResolution(2), L"1280x720;640x480*;");
  ASSERT_EVENTUALLY(Place() == CRect(100, 100, 1380, 1060));
  EXPECT_EQ(OverlayCamera()->GetResolution(), "640x480");
  EXPECT_EQ(ChooseResolution(1), L"1280x720;640x480*;");
  ASSERT_EVENTUALLY(Place() == CRect(100, 100, 1380, 820));
  EXPECT_EQ(OverlayCamera()->GetResolution(), "1280x720");
  // Dismissed: the new size checked, nothing changed.
  EXPECT_EQ(ChooseResolution(0), L"1280x720*;640x480;");
  EXPECT_EQ(Place(), CRect(100, 100, 1380, 820));

  // While a device load lives: the message, and no menu.
  CameraTaskBorn(kCameraDeviceLoad);
  bool answered = false;
  std::vector<std::wstring> lines;
  bool menuOpen = true;
  uikit_test::Later([&] {
    options_input::WhenTopDialogShows<SOUI::SDlgTipChina>(
        [&](SOUI::SDlgTipChina& box) {
          lines = box.GetLines();
          menuOpen = SOUI::SMenuEx::GetTrackedMenu() != nullptr;
          box.EndDialog(2);
        },
        answered);
  });
  ClickTool(L"btn_resolution");
  const bool shown = VELMARIS_WAIT_FOR(answered, kWaitMs);
  CameraTaskGone(kCameraDeviceLoad);
  ASSERT_TRUE(shown);
  EXPECT_EQ(lines, std::vector<std::wstring>{L"设备正在加载中，请稍后操作。"});
  EXPECT_FALSE(menuOpen);
  EXPECT_EQ(OverlayCamera()->GetResolution(), "1280x720");
}

TEST_F(CameraWindowTools, DraggedEdgesKeepTheCamerasRatio) {
  ASSERT_EQ(Camera()->GetScale(), 100);
  const CameraVideoSize video = Camera()->GetVideoSize();
  ASSERT_EQ(video.width, 640);  // Cam C as the source took it
  ASSERT_EQ(video.height, 480);
  struct Case {
    const char* edge;
    double px, py;  // where the edge is pressed, as parts of the window (a few pixels inside)
    int dx, dy;     // the drag; kToHundred: the left edge to 100 px from the right one
    const char* kept;  // the edges that stay: L, T, R, B
    bool byWidth;      // the width follows the drag (else the height does)
    int size;          // that width or height after the drag
  };
  constexpr int kToHundred = 1000;
  const Case cases[] = {{"left", 0, 0.5, -60, 0, "RB", true, 460},     {"right", 1, 0.5, 60, 0, "LT", true, 460},
                        {"bottom", 0.5, 1, 0, 40, "LT", false, 340},   {"top", 0.5, 0, 0, -40, "RB", false, 340},
                        {"top-left", 0, 0, -40, -40, "RB", false, 340}, {"bottom-right", 1, 1, 40, 40, "LT", false, 340},
                        {"left to 100 px", 0, 0.5, kToHundred, 0, "RB", true, 200}};
  XTestInput input;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    Camera()->SetWindowPos(nullptr, 600, 300, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EVENTUALLY(Place() == CRect(600, 300, 1000, 600));
    const CRect from = Place();
    const int x = c.px == 0 ? from.left + 4 : c.px == 1 ? from.right - 5 : from.left + from.Width() / 2;
    const int y = c.py == 0 ? from.top + 4 : c.py == 1 ? from.bottom - 5 : from.top + from.Height() / 2;
    const int dx = c.dx == kToHundred ? from.Width() - 100 : c.dx;
    input.MovePointer(x, y);
    QTest::qWait(50);
    input.Press();
    // Paced: each step is seen before the next.
    for (int i = 1; i <= 8; ++i) {
      input.MovePointer(x + dx * i / 8, y + c.dy * i / 8);
      QTest::qWait(40);
    }
    input.Release();
    QTest::qWait(100);
    const CRect to = Place();
    // The camera's ratio, to a pixel of rounding.
    EXPECT_LE(std::abs(to.Height() * video.width - to.Width() * video.height), video.width) << RectText(to);
    const std::string kept = c.kept;
    EXPECT_EQ(kept.find('L') != std::string::npos ? to.left : from.left, from.left);
    EXPECT_EQ(kept.find('T') != std::string::npos ? to.top : from.top, from.top);
    EXPECT_EQ(kept.find('R') != std::string::npos ? to.right : from.right, from.right);
    EXPECT_EQ(kept.find('B') != std::string::npos ? to.bottom : from.bottom, from.bottom);
    EXPECT_EQ(c.byWidth ? to.Width() : to.Height(), c.size) << RectText(to);
  }
}

TEST_F(CameraWindowTools, TheCloseButtonSwitchesTheCameraOverlayOff) {
  ASSERT_EVENTUALLY(OverlayCamera()->GetActive());
  ASSERT_NO_FATAL_FAILURE(ClickTool(L"btn_close"));
  ASSERT_EVENTUALLY(!Camera()->IsWindowVisible());
  EXPECT_EQ(OverlayDevice(), "");
  ASSERT_EVENTUALLY(!OverlayCamera()->GetActive());
  EXPECT_EQ(Control<SOUI::SComboBoxEx>(L"cbb_dshow_normal")->GetCurSel(), kOffItem);
}

}  // namespace
