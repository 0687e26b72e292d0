// The preview on the test X server: libobs draws the task's scene into the preview's own native
// window (read back with XGetImage), and the mouse (XTest, or window messages) edits the task.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/preview/geometry/preview_geometry.h"
#include "engine/preview/native/preview_surface.h"
#include "engine/preview/player/CObsPlayer.h"
#include "engine/preview/player/CRealwndMgr.h"
#include "engine/preview/player/ObsSourceRemovedRecord.h"
#include "engine/preview/player/obs_player_events.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/CObsRecTask.h"
#include "platform/kit/host/SHostWnd.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/preview/player/WindowProbe.h"
#include "tests/engine/preview/player/test_colour_source.h"
#include "tests/platform/kit/kit_test_app.h"

using SOUI::MAKELPARAM;
using SOUI::MK_LBUTTON;

namespace {

constexpr std::uint32_t kRedAbgr = 0xff0000ff;
constexpr std::uint32_t kBlueAbgr = 0xffff0000;
constexpr std::uint32_t kGreenAbgr = 0xff00ff00;
constexpr std::uint32_t kDisplayGrey = 0xe5e5e5;
constexpr int kHostX = 40;
constexpr int kHostY = 60;
// The 640 x 360 window shows the 320 x 180 canvas at scale 2.
constexpr int kScale = 2;

LPARAM Point(int x, int y) { return MAKELPARAM(x, y); }

// Runs the Qt loop until `done` holds or a generous time has passed.
bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds timeout = std::chrono::seconds(30)) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The test host: receives the preview's removal notice and frees its record.
class PreviewHost : public SOUI::SHostWnd {
 public:
  PreviewHost() : SHostWnd(L"LAYOUT:preview_host") {}
  std::vector<int> removedTypes;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId) override {
    if (msg == kMsgObsSourceRemoved) {
      std::unique_ptr<ObsSourceRemovedRecord> record(reinterpret_cast<ObsSourceRemovedRecord*>(lParam));
      removedTypes.push_back(record->integers[kRemovedSourceTypeKey]);
      return TRUE;
    }
    return SHostWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  }
};

class ObsPlayerTest : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterTestColourSource();
    // The screen is ours before the window shows: windows of other tests never cover it.
    probe_ = std::make_unique<WindowProbe>();
    kit_test::App()->SetRealWndHandler(&handler_);
    task_ = std::make_unique<CObsRecTask>();
    host_ = std::make_unique<PreviewHost>();
    ASSERT_NE(host_->Create(nullptr, kHostX, kHostY, 0, 0), nullptr);
    auto* real = host_->FindChildByName2<SOUI::SRealWnd>(L"preview");
    ASSERT_NE(real, nullptr);
    real_ = real;
    player_ = static_cast<CObsPlayer*>(real->GetData());
    ASSERT_NE(player_, nullptr);
    ASSERT_EQ(real->GetRealHwnd(), player_->m_hWnd);
    real->GetEventSet()->subscribeEvent(SEvtObsSelectChanged::EventID, [this](SOUI::EventArgs* e) {
      selections_.push_back(static_cast<SEvtObsSelectChanged*>(e)->names);
      return true;
    });
    real->GetEventSet()->subscribeEvent(SEvtObsLButtonDbClk::EventID, [this](SOUI::EventArgs* e) {
      auto* d = static_cast<SEvtObsLButtonDbClk*>(e);
      doubleClicks_.push_back({d->x, d->y});
      return true;
    });
    host_->ShowWindow(SW_SHOWNOACTIVATE);
    probe_->SetWindow(PreviewSurfaceWindowId(player_->m_hWnd));
  }

  void TearDown() override {
    probe_.reset();
    host_.reset();
    task_.reset();
    kit_test::App()->SetRealWndHandler(nullptr);
    obs_set_output_source(kPreviewOutputChannel, nullptr);
    EngineOnTestDisplay::TearDown();
  }

  // Adds a plain-colour source at a canvas position; returns its name.
  std::string AddColour(int x, int y, int width, int height, std::uint32_t abgr) {
    IRecSrc* added = task_->AddSource(new TestColourSource(width, height, abgr));
    EXPECT_NE(added, nullptr);
    std::string name = added->GetName();
    task_->SetPosition(name, x, y);
    // The scene item learns its source's size on the next video frame.
    EXPECT_TRUE(PumpUntil([&] {
      RECT rc = task_->GetSourceRect(name);
      return rc.right - rc.left == width;
    }));
    return name;
  }

  // The colour (0xRRGGBB) of a pixel of the preview's native window, as the X server holds it.
  std::uint32_t Pixel(int x, int y) { return probe_->Pixel(x, y); }

  bool WaitForPixel(int x, int y, const std::function<bool(std::uint32_t)>& accept) {
    return PumpUntil([&] { return accept(Pixel(x, y)); });
  }

  static bool Is(std::uint32_t rgb, std::uint32_t want, int tolerance = 12) {
    for (int shift = 0; shift <= 16; shift += 8) {
      int a = static_cast<int>((rgb >> shift) & 0xff);
      int b = static_cast<int>((want >> shift) & 0xff);
      if (a - b > tolerance || b - a > tolerance) return false;
    }
    return true;
  }

  void Send(UINT msg, int x, int y, WPARAM flags = 0) { ::SendMessageW(player_->m_hWnd, msg, flags, Point(x, y)); }

  // Shows the task with editing on and waits for the first frame with the source at (x, y).
  void ShowEditable(int x, int y, std::uint32_t rgb) {
    player_->SetTask(task_.get());
    player_->editingDisabled = 0;
    ASSERT_TRUE(WaitForPixel(x, y, [&](std::uint32_t p) { return Is(p, rgb); }))
        << std::hex << "pixel " << Pixel(x, y);
  }

  std::unique_ptr<WindowProbe> probe_;
  CRealwndMgr handler_;
  std::unique_ptr<CObsRecTask> task_;
  std::unique_ptr<PreviewHost> host_;
  SOUI::SRealWnd* real_ = nullptr;
  CObsPlayer* player_ = nullptr;
  std::vector<std::vector<std::string>> selections_;
  std::vector<std::pair<int, int>> doubleClicks_;
};

TEST_F(ObsPlayerTest, ShowsTheSceneAndADragMovesTheSelectedSource) {
  std::string red = AddColour(40, 20, 80, 40, kRedAbgr);
  ShowEditable(160, 80, 0xff0000);
  // The empty canvas shows the display's background; the scene's channel is the preview's.
  EXPECT_TRUE(Is(Pixel(300, 300), kDisplayGrey)) << std::hex << Pixel(300, 300);
  ObsSourceRef channel(obs_get_output_source(kPreviewOutputChannel));
  EXPECT_EQ(channel.get(), obs_scene_get_source(task_->GetScene()));
  EXPECT_TRUE(Is(Pixel(270, 130), kDisplayGrey));

  // Press inside the source, drag by (40, 20) window pixels, release: the source moves by
  // (20, 10) on the canvas.
  probe_->MovePointer(160, 80);
  probe_->LeftButton(true);
  ASSERT_TRUE(PumpUntil([&] { return !selections_.empty(); })) << "the press never reached the preview";
  for (int step = 1; step <= 4; ++step) {
    probe_->MovePointer(160 + 10 * step, 80 + 5 * step);
    PumpUntil([&] { return task_->GetSourceTransform(red).x >= 40 + 5 * step; }, std::chrono::seconds(10));
  }
  probe_->LeftButton(false);
  ASSERT_TRUE(PumpUntil([&] { return task_->GetSourceTransform(red).y >= 30; }));
  SourceTransform moved = task_->GetSourceTransform(red);
  EXPECT_FLOAT_EQ(moved.x, 60.0f);
  EXPECT_FLOAT_EQ(moved.y, 30.0f);
  ASSERT_FALSE(selections_.empty());
  EXPECT_EQ(selections_.front(), std::vector<std::string>{red});

  // The new place is drawn: the right part of the moved source, outlined in red while selected.
  EXPECT_TRUE(WaitForPixel(270, 130, [](std::uint32_t p) { return Is(p, 0xff0000); }));
  EXPECT_TRUE(WaitForPixel(120, 50, [](std::uint32_t p) { return Is(p, kDisplayGrey); }));
}

TEST_F(ObsPlayerTest, SelectionIsOutlinedWithHandlesAndHoverInBlue) {
  std::string blue = AddColour(40, 20, 80, 40, kBlueAbgr);
  ShowEditable(160, 80, 0x0000ff);
  // Hovering shows a light blue frame inside the box (window 80..240 x 40..120).
  Send(WM_MOUSEMOVE, 160, 80);
  EXPECT_TRUE(WaitForPixel(80, 80, [](std::uint32_t p) {
    return (p >> 16) < 40 && ((p >> 8) & 0xff) > 100 && ((p >> 8) & 0xff) < 220 && (p & 0xff) > 200;
  })) << std::hex << Pixel(80, 80);
  // Selected: a red frame, and red handle squares reaching outside the box at the corners.
  Send(WM_LBUTTONDOWN, 160, 80, MK_LBUTTON);
  Send(WM_LBUTTONUP, 160, 80);
  EXPECT_TRUE(WaitForPixel(80, 60, [](std::uint32_t p) { return Is(p, 0xff0000); })) << std::hex << Pixel(80, 60);
  EXPECT_TRUE(Is(Pixel(78, 38), 0xff0000)) << std::hex << Pixel(78, 38);
  EXPECT_TRUE(Is(Pixel(242, 122), 0xff0000)) << std::hex << Pixel(242, 122);
  EXPECT_TRUE(Is(Pixel(160, 80), 0x0000ff));
  // Editing off: no selection drawn.
  player_->editingDisabled = 1;
  EXPECT_TRUE(WaitForPixel(78, 38, [](std::uint32_t p) { return Is(p, kDisplayGrey); }));
  EXPECT_TRUE(Is(Pixel(80, 60), 0x0000ff));
}

TEST_F(ObsPlayerTest, ClicksPickTheTopmostSelectableSourceOrNothing) {
  std::string lower = AddColour(20, 20, 100, 60, kRedAbgr);
  std::string upper = AddColour(60, 40, 100, 60, kGreenAbgr);
  ShowEditable(200, 120, 0x00ff00);
  // Where both overlap the later one in the task's order wins.
  Send(WM_LBUTTONDOWN, 200, 120, MK_LBUTTON);
  Send(WM_LBUTTONUP, 200, 120);
  ASSERT_NE(task_->GetSelectedSource(), nullptr);
  EXPECT_EQ(task_->GetSelectedSource()->GetName(), upper);
  // Unselectable sources are skipped: the click falls through to the lower one.
  player_->SetSourceSelectable(upper, false);
  Send(WM_LBUTTONDOWN, 200, 120, MK_LBUTTON);
  Send(WM_LBUTTONUP, 200, 120);
  ASSERT_NE(task_->GetSelectedSource(), nullptr);
  EXPECT_EQ(task_->GetSelectedSource()->GetName(), lower);
  // A click on empty canvas deselects everything and reports an empty selection.
  Send(WM_LBUTTONDOWN, 600, 330, MK_LBUTTON);
  Send(WM_LBUTTONUP, 600, 330);
  EXPECT_EQ(task_->GetSelectedSource(), nullptr);
  ASSERT_EQ(selections_.size(), 3u);
  EXPECT_EQ(selections_[0], std::vector<std::string>{upper});
  EXPECT_EQ(selections_[1], std::vector<std::string>{lower});
  EXPECT_TRUE(selections_[2].empty());
}

TEST_F(ObsPlayerTest, WithEditingDisabledOnlyDoubleClicksAreReported) {
  std::string red = AddColour(40, 20, 80, 40, kRedAbgr);
  player_->SetTask(task_.get());
  ASSERT_TRUE(WaitForPixel(160, 80, [](std::uint32_t p) { return Is(p, 0xff0000); }));
  Send(WM_LBUTTONDOWN, 160, 80, MK_LBUTTON);
  Send(WM_MOUSEMOVE, 200, 100, MK_LBUTTON);
  Send(WM_LBUTTONUP, 200, 100);
  Send(WM_LBUTTONDBLCLK, 161, 81, MK_LBUTTON);
  EXPECT_EQ(task_->GetSelectedSource(), nullptr);
  EXPECT_TRUE(selections_.empty());
  EXPECT_FLOAT_EQ(task_->GetSourceTransform(red).x, 40.0f);
  ASSERT_EQ(doubleClicks_.size(), 1u);
  EXPECT_EQ(doubleClicks_[0], std::make_pair(161, 81));
}

TEST_F(ObsPlayerTest, DragsStopAtTheCanvasEdgeAndComeBackAtOnce) {
  std::string red = AddColour(40, 20, 80, 40, kRedAbgr);
  ShowEditable(160, 80, 0xff0000);
  Send(WM_LBUTTONDOWN, 160, 80, MK_LBUTTON);
  Send(WM_MOUSEMOVE, 20, 80, MK_LBUTTON);  // 70 canvas pixels to the left: stops flush at 0
  EXPECT_FLOAT_EQ(task_->GetSourceTransform(red).x, 0.0f);
  Send(WM_MOUSEMOVE, 40, 80, MK_LBUTTON);  // still left of the start, yet it comes back by 10
  EXPECT_FLOAT_EQ(task_->GetSourceTransform(red).x, 10.0f);
  Send(WM_MOUSEMOVE, 40, 700, MK_LBUTTON);  // far below: flush with the bottom
  RECT rc = task_->GetSourceRect(red);
  EXPECT_EQ(rc.bottom, kCanvasHeight);
  Send(WM_LBUTTONUP, 40, 700);
}

TEST_F(ObsPlayerTest, HandlesResizeKeepingTheAspectRatio) {
  std::string red = AddColour(40, 20, 80, 40, kRedAbgr);
  ShowEditable(160, 80, 0xff0000);
  Send(WM_LBUTTONDOWN, 160, 80, MK_LBUTTON);  // select
  Send(WM_LBUTTONUP, 160, 80);
  // The bottom-right handle sits on the box corner, window (240, 120); drag it 40 pixels right.
  Send(WM_LBUTTONDOWN, 241, 121, MK_LBUTTON);
  Send(WM_MOUSEMOVE, 281, 200, MK_LBUTTON);
  Send(WM_LBUTTONUP, 281, 200);
  SourceTransform t = task_->GetSourceTransform(red);
  EXPECT_NEAR(t.scaleX, 100.0f / 80.0f, 0.02f);
  EXPECT_NEAR(t.scaleY, t.scaleX, 0.02f);
  EXPECT_FLOAT_EQ(t.x, 40.0f);
  EXPECT_FLOAT_EQ(t.y, 20.0f);
  // Freely, the other axis follows the pointer.
  player_->keepAspectRatio = 0;
  RECT rc = task_->GetSourceRect(red);
  Send(WM_LBUTTONDOWN, rc.right * kScale, rc.bottom * kScale, MK_LBUTTON);
  Send(WM_MOUSEMOVE, rc.right * kScale, (rc.bottom + 20) * kScale, MK_LBUTTON);
  Send(WM_LBUTTONUP, rc.right * kScale, (rc.bottom + 20) * kScale);
  SourceTransform free = task_->GetSourceTransform(red);
  EXPECT_NEAR(free.scaleX, t.scaleX, 0.02f);
  EXPECT_NEAR(free.scaleY * 40.0f, (rc.bottom + 20 - rc.top), 1.0f);
}

TEST_F(ObsPlayerTest, AHandleDraggedPastTheOppositeEdgeLeavesTheSourceUprightAtTheLeastSize) {
  for (const int keep : {1, 0}) {
    SCOPED_TRACE(keep);
    std::string red = AddColour(40, 20, 80, 40, kRedAbgr);
    ShowEditable(160, 80, 0xff0000);
    player_->keepAspectRatio = keep;
    Send(WM_LBUTTONDOWN, 160, 80, MK_LBUTTON);  // select
    Send(WM_LBUTTONUP, 160, 80);
    // The bottom-right handle, window (240, 120), dragged well past the top-left corner.
    Send(WM_LBUTTONDOWN, 241, 121, MK_LBUTTON);
    Send(WM_MOUSEMOVE, 20, 10, MK_LBUTTON);
    Send(WM_LBUTTONUP, 20, 10);
    const SourceTransform t = task_->GetSourceTransform(red);
    EXPECT_GT(t.scaleX, 0.0f);
    EXPECT_GT(t.scaleY, 0.0f);
    EXPECT_FLOAT_EQ(t.x, 40.0f);
    EXPECT_FLOAT_EQ(t.y, 20.0f);
    const RECT rc = task_->GetSourceRect(red);
    EXPECT_EQ(rc.right - rc.left, kMinDraggedSide);
    EXPECT_GT(rc.bottom - rc.top, 0);
    task_->RemoveAllSources(true);
  }
}

TEST_F(ObsPlayerTest, ARotatedSourceOffQuarterTurnsCannotBeResized) {
  std::string red = AddColour(100, 40, 80, 40, kRedAbgr);
  task_->SetRotation(red, 45.0f);
  SourceTransform before = task_->GetSourceTransform(red);
  // The middle of the rotated source, in window pixels (scale 2): position + rotated (40, 20).
  const float c = 0.70710678f;
  ShowEditable(static_cast<int>((before.x + (40 - 20) * c) * kScale), static_cast<int>((before.y + (40 + 20) * c) * kScale),
               0xff0000);
  // A click inside the source's rectangle on the canvas selects it.
  RECT rc = OrderedRect(task_->GetSourceRect(red));
  Send(WM_LBUTTONDOWN, rc.left + rc.right, rc.top + rc.bottom, MK_LBUTTON);
  Send(WM_LBUTTONUP, rc.left + rc.right, rc.top + rc.bottom);
  ASSERT_NE(task_->GetSelectedSource(), nullptr);
  // Take the handle at the source's own top-left corner, where its position is.
  const int hx = static_cast<int>(before.x * kScale);
  const int hy = static_cast<int>(before.y * kScale);
  Send(WM_LBUTTONDOWN, hx, hy, MK_LBUTTON);
  Send(WM_MOUSEMOVE, hx - 30, hy - 30, MK_LBUTTON);
  Send(WM_LBUTTONUP, hx - 30, hy - 30);
  // The handle was taken (no move) but turns into no edge on screen (no resize).
  SourceTransform after = task_->GetSourceTransform(red);
  EXPECT_FLOAT_EQ(after.scaleX, before.scaleX);
  EXPECT_FLOAT_EQ(after.scaleY, before.scaleY);
  EXPECT_FLOAT_EQ(after.x, before.x);
  EXPECT_FLOAT_EQ(after.y, before.y);
  ASSERT_NE(task_->GetSelectedSource(), nullptr);
}

TEST_F(ObsPlayerTest, AQuarterTurnedSourceResizesAlongItsTurnedAxes) {
  std::string red = AddColour(100, 40, 80, 40, kRedAbgr);
  task_->SetRotation(red, 90.0f);
  RECT rc = OrderedRect(task_->GetSourceRect(red));  // 40 wide, 80 high on the canvas
  ASSERT_EQ(rc.right - rc.left, 40);
  ASSERT_EQ(rc.bottom - rc.top, 80);
  ShowEditable(rc.left + rc.right, rc.top + rc.bottom, 0xff0000);
  SourceTransform before = task_->GetSourceTransform(red);
  Send(WM_LBUTTONDOWN, rc.left + rc.right, rc.top + rc.bottom, MK_LBUTTON);
  Send(WM_LBUTTONUP, rc.left + rc.right, rc.top + rc.bottom);
  // The bottom-right corner on screen; 10 canvas pixels to the right keeps the 1 : 2 shape.
  Send(WM_LBUTTONDOWN, rc.right * kScale, rc.bottom * kScale, MK_LBUTTON);
  Send(WM_MOUSEMOVE, (rc.right + 10) * kScale, rc.bottom * kScale, MK_LBUTTON);
  Send(WM_LBUTTONUP, (rc.right + 10) * kScale, rc.bottom * kScale);
  SourceTransform after = task_->GetSourceTransform(red);
  EXPECT_NEAR(after.scaleX, 1.25f, 1e-4);
  EXPECT_NEAR(after.scaleY, 1.25f, 1e-4);
  EXPECT_FLOAT_EQ(after.x, before.x + 10.0f);
  EXPECT_FLOAT_EQ(after.y, before.y);
}

TEST_F(ObsPlayerTest, MenuCommandsScaleReorderAndRemove) {
  std::string lower = AddColour(20, 20, 100, 60, kRedAbgr);
  std::string upper = AddColour(60, 40, 100, 60, kGreenAbgr);
  ShowEditable(200, 120, 0x00ff00);
  SourceTransform t = task_->GetSourceTransform(upper);
  t.scaleX = 0.5f;
  t.scaleY = 0.75f;
  task_->SetSourceTransform(upper, t);
  Send(WM_LBUTTONDOWN, 140, 100, MK_LBUTTON);
  Send(WM_LBUTTONUP, 140, 100);
  ASSERT_EQ(task_->GetSelectedSource()->GetName(), upper);
  ::SendMessageW(player_->m_hWnd, WM_COMMAND, 1, 0);
  EXPECT_FLOAT_EQ(task_->GetSourceTransform(upper).scaleY, 0.5f);
  ::SendMessageW(player_->m_hWnd, WM_COMMAND, 5, 0);  // one step down
  EXPECT_EQ(task_->GetSources().front()->GetName(), upper);
  ::SendMessageW(player_->m_hWnd, WM_COMMAND, 4, 0);  // and up again
  EXPECT_EQ(task_->GetSources().back()->GetName(), upper);
  ::SendMessageW(player_->m_hWnd, WM_COMMAND, 3, 0);
  EXPECT_EQ(task_->GetSource(upper), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !host_->removedTypes.empty(); }));
  EXPECT_EQ(host_->removedTypes, std::vector<int>{RecSrcColor});
  EXPECT_NE(task_->GetSource(lower), nullptr);
}

TEST_F(ObsPlayerTest, ClearingTheTaskLeavesTheChannelShowingTheScene) {
  AddColour(40, 20, 80, 40, kRedAbgr);
  player_->SetTask(task_.get());
  player_->editingDisabled = 0;
  player_->SetTask(nullptr);
  ObsSourceRef channel(obs_get_output_source(kPreviewOutputChannel));
  EXPECT_EQ(channel.get(), obs_scene_get_source(task_->GetScene()));
  // Without a task the mouse changes nothing.
  Send(WM_LBUTTONDOWN, 160, 80, MK_LBUTTON);
  Send(WM_MOUSEMOVE, 200, 100, MK_LBUTTON);
  Send(WM_LBUTTONUP, 200, 100);
  EXPECT_TRUE(selections_.empty());
}

}  // namespace

namespace {

bool IsLightBlue(std::uint32_t p) {
  int r = static_cast<int>(p >> 16);
  int g = static_cast<int>((p >> 8) & 0xff);
  int b = static_cast<int>(p & 0xff);
  return r < 40 && g > 100 && g < 220 && b > 200;
}

TEST_F(ObsPlayerTest, CroppedSidesAreGreenWhenSelectedAndAllBlueWhenOnlyHovered) {
  std::string blue = AddColour(40, 20, 80, 40, kBlueAbgr);
  task_->SetCrop(blue, 10, 0, 0, 0);  // shown 70 x 40: window 80..220 x 40..120
  ASSERT_TRUE(PumpUntil([&] {
    RECT rc = task_->GetSourceRect(blue);
    return rc.right - rc.left == 70;
  }));
  ShowEditable(150, 80, 0x0000ff);
  Send(WM_LBUTTONDOWN, 150, 80, MK_LBUTTON);
  Send(WM_LBUTTONUP, 150, 80);
  // Sampled between the handles.
  EXPECT_TRUE(WaitForPixel(80, 60, [](std::uint32_t p) { return Is(p, 0x00ff00); })) << std::hex << Pixel(80, 60);
  EXPECT_TRUE(Is(Pixel(120, 40), 0xff0000)) << std::hex << Pixel(120, 40);
  EXPECT_TRUE(Is(Pixel(219, 60), 0xff0000)) << std::hex << Pixel(219, 60);
  // Deselected and hovered: every side light blue.
  Send(WM_LBUTTONDOWN, 600, 330, MK_LBUTTON);
  Send(WM_LBUTTONUP, 600, 330);
  Send(WM_MOUSEMOVE, 150, 80);
  EXPECT_TRUE(WaitForPixel(80, 60, IsLightBlue)) << std::hex << Pixel(80, 60);
  EXPECT_TRUE(IsLightBlue(Pixel(120, 40))) << std::hex << Pixel(120, 40);
}

TEST_F(ObsPlayerTest, LockedItemsGetNoOutline) {
  std::string blue = AddColour(40, 20, 80, 40, kBlueAbgr);
  obs_sceneitem_t* item = obs_scene_find_source(task_->GetScene(), blue.c_str());
  ASSERT_NE(item, nullptr);
  obs_sceneitem_set_locked(item, true);
  std::string red = AddColour(200, 100, 40, 40, kRedAbgr);
  ShowEditable(160, 80, 0x0000ff);
  Send(WM_LBUTTONDOWN, 160, 80, MK_LBUTTON);
  Send(WM_LBUTTONUP, 160, 80);
  ASSERT_NE(task_->GetSelectedSource(), nullptr);
  // A frame later the unlocked source's outline would be there; the locked one's never is.
  Send(WM_MOUSEMOVE, 440, 240);
  ASSERT_TRUE(WaitForPixel(400, 220, IsLightBlue)) << std::hex << Pixel(400, 220);
  EXPECT_TRUE(Is(Pixel(80, 60), 0x0000ff)) << std::hex << Pixel(80, 60);
  EXPECT_TRUE(Is(Pixel(78, 38), kDisplayGrey)) << std::hex << Pixel(78, 38);
}

TEST_F(ObsPlayerTest, ResizingTheWindowRefitsTheSceneAndSurvivesAnEmptySize) {
  std::string red = AddColour(40, 20, 80, 40, kRedAbgr);
  ShowEditable(160, 80, 0xff0000);
  // 320 x 360: the canvas at scale 1, 90 pixels down.
  player_->MoveWindow(0, 0, 320, 360);
  EXPECT_TRUE(WaitForPixel(80, 130, [](std::uint32_t p) { return Is(p, 0xff0000); })) << std::hex << Pixel(80, 130);
  // Mouse points follow the new mapping.
  Send(WM_LBUTTONDOWN, 80, 130, MK_LBUTTON);
  Send(WM_LBUTTONUP, 80, 130);
  ASSERT_NE(task_->GetSelectedSource(), nullptr);
  // A window without area shows nothing and maps points without dividing by zero.
  player_->MoveWindow(0, 0, 0, 0);
  PumpUntil([] { return false; }, std::chrono::seconds(1));
  Send(WM_MOUSEMOVE, 10, 10);
  Send(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  Send(WM_LBUTTONUP, 10, 10);
  player_->MoveWindow(0, 0, 640, 360);
  EXPECT_TRUE(WaitForPixel(160, 80, [](std::uint32_t p) { return Is(p, 0xff0000); })) << std::hex << Pixel(160, 80);
  EXPECT_FLOAT_EQ(task_->GetSourceTransform(red).x, 40.0f);
  // The editing background.
  player_->SetBackgroundColor();
  EXPECT_TRUE(WaitForPixel(600, 330, [](std::uint32_t p) { return Is(p, 0x333333); })) << std::hex << Pixel(600, 330);
}

}  // namespace
