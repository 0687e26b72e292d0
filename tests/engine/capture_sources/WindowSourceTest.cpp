#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/enum/window_enum.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcWindow.h"
#include "engine/sources/RecSrcType.h"
#include "tests/engine/capture_sources/OneSourceTest.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/capture_fixture/ShownScene.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"
#include "tests/engine/window_helper/HelperWindow.h"
#include "tests/engine/window_helper/eventually.h"

namespace {

constexpr std::uint32_t kWindowColor = 0xD02828;
constexpr std::uint32_t kCoverColor = 0x2040E0;

HWND AsHwnd(std::uint32_t window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

class WindowSource : public OneSourceTest {
 protected:
  IRecSrcWindow* Make() { return OneSourceTest::Make<IRecSrcWindow>(RecSrcWindow); }
};

TEST_F(WindowSource, SettingsRoundTripAndCloneCopiesThem) {
  IRecSrcWindow* w = Make();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(src_->GetType(), RecSrcWindow);
  const HWND topBit = reinterpret_cast<HWND>(std::uintptr_t{0x80000001u});
  w->SetWindowHost(topBit);
  ObsSourceRef source(src_->GetObsSrc()->GetSource());
  ObsDataRef settings(obs_source_get_settings(source.get()));
  EXPECT_EQ(obs_data_get_int(settings.get(), "window_host"), 0x80000001LL) << "stored without sign extension";
  EXPECT_EQ(w->GetWindowHost(), topBit);

  w->SetWindowTitle("标题");
  w->SetWindowClass("cls");
  w->SetWindowExe("/usr/bin/x");
  w->SetCursor(false);
  w->SetClickAnimation(1, true);
  w->SetClickColor(0, 0x123456);
  w->SetClickRadius(-1, 8);
  const std::string before = obs_data_get_json(ObsDataRef(obs_source_get_settings(source.get())).get());
  w->SetReserved(42);
  EXPECT_EQ(obs_data_get_json(ObsDataRef(obs_source_get_settings(source.get())).get()), before);
  EXPECT_EQ(w->GetClickRadius(), 8);
  EXPECT_FALSE(w->GetClickAnimation(2));
  EXPECT_EQ(w->GetClickColor(2), 0);

  std::unique_ptr<IRecSrc> clone(src_->Clone());
  auto* c = dynamic_cast<IRecSrcWindow*>(clone.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetWindowHost(), topBit);
  EXPECT_EQ(c->GetWindowTitle(), "标题");
  EXPECT_EQ(c->GetWindowClass(), "cls");
  EXPECT_EQ(c->GetWindowExe(), "/usr/bin/x");
  EXPECT_FALSE(c->GetCursor());
  EXPECT_TRUE(c->GetClickAnimation(1));
  EXPECT_EQ(c->GetClickColor(0), 0x123456);
  EXPECT_EQ(c->GetClickRadius(), 8);
}

TEST_F(WindowSource, AWindowPartlyCoveredByAnotherIsCapturedWhole) {
  HelperWindow target({"VelmarisCaptured", "captured", kWindowColor, 300, 200, 200, 150});
  ASSERT_NE(target.window(), 0u);
  ScreenPainter painter;
  painter.Fill(350, 250, 300, 60, kCoverColor);  // covers a band across the window and beyond
  IRecSrcWindow* w = Make();
  w->SetCursor(false);
  w->SetWindowHost(AsHwnd(target.window()));
  // libobs hands updates of video sources over at its next video tick.
  Eventually([&] { return src_->GetSize().first != 0; });
  EXPECT_EQ(src_->GetSize(), std::make_pair(200, 150)) << "the window's size, before any frame";

  const auto list = w->GetWindowList();
  EXPECT_NE(std::find(list.begin(), list.end(), std::to_string(target.window())), list.end());

  ShownScene scene(src_);
  ObsSourceRef source(src_->GetObsSrc()->GetSource());
  auto whole = [](const RenderedPixels& p) {
    if (p.width == 0) return false;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (!NearColor(p.Rgb(x, y), kWindowColor)) return false;
    return true;
  };
  const RenderedPixels px =
      RenderUntil([&] { return RenderSource(source.get(), 0, 0, 200, 150, 200, 150); }, whole);
  EXPECT_TRUE(whole(px)) << std::hex << px.Rgb(100, 75);
}

TEST_F(WindowSource, CursorIsDrawnIntoTheWindowOnlyWhenCaptured) {
  constexpr std::uint32_t kGrey = 0x808080;
  HelperWindow target({"VelmarisPointer", "pointer", kGrey, 400, 300, 300, 200});
  ASSERT_NE(target.window(), 0u);
  ScreenPainter painter;
  painter.ShowCursorOver(target.window());
  painter.MovePointer(500, 350);  // (100, 50) inside the window
  IRecSrcWindow* w = Make();
  w->SetCursor(false);
  w->SetWindowHost(AsHwnd(target.window()));
  ShownScene scene(src_);
  ObsSourceRef source(src_->GetObsSrc()->GetSource());
  auto box = [&] { return RenderSource(source.get(), 98, 48, 20, 20, 20, 20); };
  auto allGrey = [&](const RenderedPixels& p) {
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (!NearColor(p.Rgb(x, y), kGrey)) return false;
    return p.width > 0;
  };
  auto differs = [&](const RenderedPixels& p) { return p.width > 0 && !allGrey(p); };
  EXPECT_TRUE(allGrey(RenderUntil(box, allGrey))) << "cursor drawn while off";
  w->SetCursor(true);
  // The pointer is put back at each look, so that nothing else on the server can have moved it.
  auto pointedBox = [&] {
    painter.MovePointer(500, 350);
    return box();
  };
  EXPECT_TRUE(differs(RenderUntil(pointedBox, differs))) << "no cursor in the window; " << painter.PointerReport();
}

TEST_F(WindowSource, LeftClickAnimationAppearsAtTheClickInsideTheWindow) {
  constexpr std::uint32_t kGrey = 0x808080;
  HelperWindow target({"VelmarisClicks", "clicks", kGrey, 400, 300, 300, 200});
  ASSERT_NE(target.window(), 0u);
  ScreenPainter painter;
  painter.MovePointer(1000, 900);  // away from the window
  IRecSrcWindow* w = Make();
  w->SetCursor(false);
  w->SetClickAnimation(0, true);
  w->SetClickColor(0, 0x0000FF);  // red as 0x00BBGGRR
  w->SetClickRadius(0, 30);
  w->SetWindowHost(AsHwnd(target.window()));
  ShownScene scene(src_);
  ObsSourceRef source(src_->GetObsSrc()->GetSource());
  auto box = [&] { return RenderSource(source.get(), 140, 90, 20, 20, 20, 20); };
  auto reddish = [](const RenderedPixels& p) {
    if (p.width == 0) return false;
    const std::uint32_t c = p.Rgb(10, 10);
    return ((c >> 16) & 0xff) > 0xb0 && ((c >> 8) & 0xff) < 0x70 && (c & 0xff) < 0x70;
  };
  auto grey = [&](const RenderedPixels& p) { return p.width > 0 && NearColor(p.Rgb(10, 10), kGrey); };
  ASSERT_TRUE(grey(RenderUntil(box, grey)));
  // A left click at (150, 100) inside the window, that is (550, 400) on the screen.
  painter.MovePointer(550, 400);
  painter.Click(1);
  EXPECT_TRUE(reddish(RenderUntil(box, reddish))) << std::hex << box().Rgb(10, 10);
}

TEST_F(WindowSource, WindowsOfTheSameNameAreAllListed) {
  ScreenPainter screen;
  HelperWindow first({"VelmarisTwin", "twin", 0x808080, 10, 10, 60, 40});
  HelperWindow second({"VelmarisTwin", "twin", 0x808080, 80, 10, 60, 40});
  const auto list = Make()->GetWindowList();
  for (const HelperWindow* w : {&first, &second})
    EXPECT_NE(std::find(list.begin(), list.end(), std::to_string(w->window())), list.end());
}

TEST_F(WindowSource, FindSourceWindowKeepsALiveHandleAndRefindsAGoneOne) {
  ScreenPainter screen;  // takes turns with tests that restack windows
  HelperWindow target({"VelmarisSaved", "before", 0x808080, 10, 10, 80, 60});
  ASSERT_NE(target.window(), 0u);
  IRecSrcWindow* w = Make();
  w->SetWindowHost(AsHwnd(target.window()));
  w->SetWindowClass("VelmarisSaved");
  w->SetWindowTitle("before");
  w->SetWindowExe(HelperWindow::ProgramPath().c_str());
  ASSERT_TRUE(target.Command("title after"));
  EXPECT_EQ(FindSourceWindow(w), AsHwnd(target.window())) << "a live handle wins although its title changed";

  HelperWindow reopened({"VelmarisSaved", "before", 0x808080, 10, 10, 80, 60});
  w->SetWindowHost(reinterpret_cast<HWND>(std::uintptr_t{0x7ffffff0u}));  // no such window
  EXPECT_EQ(FindSourceWindow(w), AsHwnd(reopened.window()));
  EXPECT_EQ(FindSourceWindow(nullptr), nullptr);
}

}  // namespace
