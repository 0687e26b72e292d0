// gtest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
// clang-format on
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/enum/window_enum.h"
#include "foundation/text/text_convert.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/windows/window_walk.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/window_helper/HelperWindow.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/engine/window_helper/eventually.h"

namespace {

HWND AsHwnd(std::uint32_t window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

std::wstring HelperExe() { return Utf8ToWideStr(HelperWindow::ProgramPath()); }

// Each test names its windows apart, so tests running side by side never see each other's.
std::string UniqueClass(const char* base) { return std::string(base) + std::to_string(getpid()); }

// A window of this test process itself, as the program's own windows are.
class OwnWindow {
 public:
  explicit OwnWindow(const std::string& className) : display_(XOpenDisplay(nullptr)) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 50, 50, 120, 90, 0, 0, 0x4060a0);
    std::string name = className;
    XClassHint hint{name.data(), name.data()};
    XSetClassHint(display_, window_, &hint);
    const long pid = getpid();
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XStoreName(display_, window_, "own");
    XMapWindow(display_, window_);
    XSync(display_, False);
  }
  ~OwnWindow() {
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  Window window() const { return window_; }

 private:
  Display* display_;
  Window window_;
};

const CaptureWindowInfo* Listed(const std::vector<CaptureWindowInfo>& list, std::uint32_t window) {
  for (const auto& info : list)
    if (info.handle == AsHwnd(window)) return &info;
  return nullptr;
}

// Tests that show windows take turns with those that paint the screen or start a window manager,
// which would restack and move their windows.
class WindowEnum : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    screen_ = std::make_unique<ScreenPainter>();
  }
  void TearDown() override { screen_.reset(); }
  void TakeTurnWithAWindowManager() { screen_.reset(); }

 private:
  std::unique_ptr<ScreenPainter> screen_;
};

TEST_F(WindowEnum, ListsOtherProgramsWindowsWithTheirExecutableAndSkipsOwnAndToolWindows) {
  const std::string cls = UniqueClass("VelmarisEnum");
  HelperWindow a({cls, "window A", 0xff0000, 10, 10, 100, 80});
  HelperWindow tool({cls, "tool", 0x00ff00, 20, 20, 60, 40, true});
  OwnWindow own(cls);
  ASSERT_NE(a.window(), 0u);

  const auto list = EnumCaptureWindows();
  const CaptureWindowInfo* info = Listed(list, a.window());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->className, Utf8ToWideStr(cls));
  EXPECT_EQ(info->title, L"window A");
  EXPECT_EQ(info->exePath, HelperExe());
  EXPECT_EQ(info->processId, static_cast<DWORD>(a.pid()));
  EXPECT_EQ(Listed(list, tool.window()), nullptr) << "tool windows are not recordable";
  EXPECT_EQ(Listed(list, static_cast<std::uint32_t>(own.window())), nullptr) << "own windows are never listed";
}

TEST_F(WindowEnum, FindCaptureWindowFollowsTheMatchRating) {
  const std::string cls = UniqueClass("VelmarisFind");
  const std::wstring wcls = Utf8ToWideStr(cls);
  // "B" lies below "A" in the stacking order: the exact title wins over the first window.
  HelperWindow b({cls, "B", 0x0000ff, 30, 30, 100, 80});
  HelperWindow a({cls, "A", 0xff0000, 10, 10, 100, 80});
  ASSERT_NE(a.window(), 0u);
  ASSERT_NE(b.window(), 0u);

  EXPECT_EQ(FindCaptureWindow(wcls, L"B", HelperExe()), AsHwnd(b.window()));
  EXPECT_EQ(FindCaptureWindow(wcls, L"A", HelperExe()), AsHwnd(a.window()));
  EXPECT_EQ(FindCaptureWindow(L"NoSuchClass", L"B", HelperExe()), nullptr);

  struct Case {
    const wchar_t* title;
    std::wstring exe;
    int rating;
  };
  const Case cases[] = {
      {L"B", HelperExe(), kMatchPerfect},
      {L"changed", HelperExe(), kMatchTitleDiffers},
      {L"B", L"/other/program", kMatchExeDiffers},
      {L"changed", L"/other/program", kMatchExeDiffers + kMatchTitleDiffers},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowMatchRating(AsHwnd(b.window()), wcls, c.title, c.exe, false), c.rating) << c.title;
  EXPECT_EQ(WindowMatchRating(AsHwnd(b.window()), L"Other", L"B", HelperExe(), false), kMatchNone);

  // A saved title that no window has any more: the window of the same class and program is
  // found, the first of them in stacking order.
  EXPECT_EQ(FindCaptureWindow(wcls, L"gone", HelperExe()), AsHwnd(a.window()));
}

TEST_F(WindowEnum, TitlesAreReadAsTheirFirst259Characters) {
  const std::string cls = UniqueClass("VelmarisLong");
  const std::string longTitle(300, 'x');
  HelperWindow w({cls, longTitle, 0x808080, 10, 10, 50, 50});
  ASSERT_NE(w.window(), 0u);
  EXPECT_EQ(GetWindowTitleText(AsHwnd(w.window())), std::wstring(259, L'x'));
  EXPECT_EQ(WindowMatchRating(AsHwnd(w.window()), Utf8ToWideStr(cls), Utf8ToWideStr(longTitle), HelperExe(), false),
            kMatchTitleDiffers);
}

TEST_F(WindowEnum, UnderAWindowManagerMinimisedWindowsAreFoundButNotListedAndRenamedOnesRefound) {
  TakeTurnWithAWindowManager();  // the manager holds the screen in its place
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running()) << "openbox did not start";
  const std::string cls = UniqueClass("VelmarisManaged");
  const std::wstring wcls = Utf8ToWideStr(cls);
  HelperWindow shown({cls, "shown", 0xff0000, 10, 10, 100, 80});
  HelperWindow minimised({cls, "minimised", 0x00ff00, 200, 10, 100, 80});
  OwnWindow own(cls);
  ASSERT_NE(shown.window(), 0u);
  ASSERT_NE(minimised.window(), 0u);
  ASSERT_TRUE(Eventually([&] { return Listed(EnumCaptureWindows(), minimised.window()) != nullptr; }));

  ASSERT_TRUE(minimised.Command("iconify"));
  ASSERT_TRUE(Eventually([&] { return Listed(EnumCaptureWindows(), minimised.window()) == nullptr; }));
  const auto list = EnumCaptureWindows();
  EXPECT_NE(Listed(list, shown.window()), nullptr);
  EXPECT_EQ(Listed(list, static_cast<std::uint32_t>(own.window())), nullptr);
  EXPECT_EQ(FindCaptureWindow(wcls, L"minimised", HelperExe()), AsHwnd(minimised.window()));

  ASSERT_TRUE(shown.Command("title renamed"));
  EXPECT_EQ(FindCaptureWindow(wcls, L"renamed", HelperExe()), AsHwnd(shown.window()));
  // Its old title is gone: of the two windows of its class and program, the first in stacking
  // order that is shown or minimised is taken.
  const HWND refound = FindCaptureWindow(wcls, L"shown", HelperExe());
  EXPECT_TRUE(refound == AsHwnd(shown.window()) || refound == AsHwnd(minimised.window()));
}

TEST_F(WindowEnum, AWindowGoingAwayDuringTheWalkLeavesTheOthersInIt) {
  const std::string cls = UniqueClass("VelmarisWalk");
  std::vector<std::unique_ptr<HelperWindow>> helpers;
  for (int i = 0; i < 3; ++i)
    helpers.push_back(std::make_unique<HelperWindow>(HelperWindow::Options{cls, "walk", 0x808080, 20 + 70 * i, 20, 60, 40}));
  struct Walk {
    std::vector<std::unique_ptr<HelperWindow>>* helpers;
    std::vector<HWND> seen;
  } walk{&helpers, {}};
  ASSERT_TRUE(EnumWindows(
      [](HWND w, LPARAM param) {
        auto* walk = reinterpret_cast<Walk*>(param);
        for (auto& helper : *walk->helpers) {
          if (!helper || AsHwnd(helper->window()) != w) continue;
          walk->seen.push_back(w);
          if (walk->seen.size() == 1) {  // the first one met ends while the walk goes on
            helper.reset();
            Eventually([w] { return !IsWindow(w); });
          }
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk)));
  EXPECT_EQ(walk.seen.size(), 3u);
}

}  // namespace
