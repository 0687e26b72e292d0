// The splash program as the recorder starts it, on the test X server: it opens the pipe, shows the
// progress it is sent, ends on the exit line, ends by itself when the recorder's process ends, and
// grows with the screen's scale.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/startup/CSplashPipe.h"
#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/support/screen_lock.h"
#include "tests/support/server_dpi.h"

namespace {

namespace fs = std::filesystem;

constexpr wchar_t kTitle[] = L"Velmaris";
constexpr wchar_t kClass[] = L"VuDirorAdidezo";
constexpr DWORD kShowTimeoutMs = 30000;
// Where the bar runs in the splash's window, and its colours.
constexpr int kBarLeft = 40;
constexpr int kBarWidth = 280;
constexpr int kBarTop = 150;
constexpr int kBarHeight = 6;
constexpr unsigned kBarFull = 0xFF2E8BFF;
constexpr unsigned kBarEmpty = 0xFF555555;
// The window and the height of its letters at 100 %.
constexpr int kWidth = 360;
constexpr int kHeight = 240;
constexpr int kTextPixels = 14;

class SplashProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    std::string pattern = (fs::temp_directory_path() / "velmaris-splash-prog-XXXXXX").string();
    scratch_ = mkdtemp(pattern.data());
    fs::permissions(scratch_, fs::perms::owner_all, fs::perm_options::replace);
    if (const char* old = getenv("XDG_RUNTIME_DIR")) oldRuntime_ = old;
    setenv("XDG_RUNTIME_DIR", scratch_.c_str(), 1);
    oldFolder_ = fs::current_path();
    // The program folder as the recorder has it: the splash and its frames beside it.
    const fs::path program(SPLASH_PROGRAM);
    fs::create_symlink(program, scratch_ / "VuDirorAdidezo");
    fs::create_directory_symlink(program.parent_path() / "loading_uires", scratch_ / "loading_uires");
    fs::current_path(scratch_);
    // As in the recorder, whose windows scale themselves: its children inherit the switch.
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
  }
  void TearDown() override {
    if (scratch_.empty()) return;
    fs::current_path(oldFolder_);
    unsetenv("QT_ENABLE_HIGHDPI_SCALING");
    if (oldRuntime_.empty()) unsetenv("XDG_RUNTIME_DIR");
    else setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
    std::error_code error;
    fs::remove_all(scratch_, error);
  }
  static unsigned BarPixel(const RECT& window, int percent) {
    const int x = window.left + kBarLeft + kBarWidth * percent / 100;
    const QImage pixel = GrabScreen(RECT{x, window.top + kBarTop + 2, x + 1, window.top + kBarTop + 3});
    return pixel.isNull() ? 0 : pixel.pixel(0, 0);
  }

  // Starts the splash and waits for its window; false when none showed.
  static bool Launch(CSplashPipe& splash, HWND& window, RECT& rc) {
    splash.LaunchLoadingSplash();
    window = WaitForWindow(kTitle, kClass, kShowTimeoutMs);
    return window && GetWindowRect(window, &rc);
  }
  // How tall the light ink under the bar's right half is, in rows (the progress figure there).
  static int FigureHeight(const RECT& window, int percent) {
    const int top = window.top + (kBarTop + kBarHeight) * percent / 100 + 1;
    const QImage shown = GrabScreen(RECT{(window.left + window.right) / 2, top, window.right, window.bottom});
    int first = shown.height(), last = -1;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (qGray(shown.pixel(x, y)) > 0x80) {
          first = std::min(first, y);
          last = std::max(last, y);
        }
    return last < first ? 0 : last - first + 1;
  }

  ScreenLock screen_;
  fs::path scratch_;
  fs::path oldFolder_;
  std::string oldRuntime_;
};

TEST_F(SplashProgramTest, ShowsTheProgressItIsSentAndEndsOnTheExitLine) {
  CSplashPipe splash;
  HWND window = nullptr;
  RECT rc{};
  ASSERT_TRUE(Launch(splash, window, rc));
  // Centred on the primary monitor (the first 1920 × 1080 one).
  EXPECT_EQ((rc.left + rc.right) / 2, 960);
  EXPECT_EQ((rc.top + rc.bottom) / 2, 540);
  // Lines written before the splash opened the pipe are lost: send until one shows.
  ASSERT_TRUE(Eventually([&] {
    splash.SendSplashProgress(60);
    return BarPixel(rc, 50) == kBarFull;
  }));
  EXPECT_EQ(BarPixel(rc, 70), kBarEmpty);
  splash.FinishSplash();
  EXPECT_TRUE(Eventually([&] { return !IsWindowVisible(window); }));
}

// At 150 % and 200 % (the X server's Xft.dpi as the splash starts) the window and its letters grow
// by the scale: the figures of "100%" stand about seven tenths of the letters' height.
TEST_F(SplashProgramTest, GrowsWithTheScreensScale) {
  for (const int percent : {150, 200}) {
    SCOPED_TRACE(percent);
    ServerDpi scaled(96 * percent / 100);
    CSplashPipe splash;
    HWND window = nullptr;
    RECT rc{};
    ASSERT_TRUE(Launch(splash, window, rc));
    EXPECT_EQ(rc.right - rc.left, kWidth * percent / 100);
    EXPECT_EQ(rc.bottom - rc.top, kHeight * percent / 100);
    const int letters = kTextPixels * percent / 100;
    int figures = 0;
    EXPECT_TRUE(Eventually([&] {
      splash.SendSplashProgress(100);
      figures = FigureHeight(rc, percent);
      return figures >= letters * 6 / 10;
    })) << figures << " rows tall for letters of " << letters;
    EXPECT_LE(figures, letters);
    splash.FinishSplash();
    EXPECT_TRUE(Eventually([&] { return !IsWindowVisible(window); }));
  }
}

TEST_F(SplashProgramTest, EndsByItselfWhenTheRecordersProcessEnds) {
  // A stand-in recorder that never writes a line.
  pid_t recorder = 0;
  char sleepName[] = "sleep";
  char longSleep[] = "600";
  char* sleepArgs[] = {sleepName, longSleep, nullptr};
  ASSERT_EQ(posix_spawnp(&recorder, "sleep", nullptr, nullptr, sleepArgs, environ), 0);
  const std::string pid = std::to_string(recorder);
  char pipeFlag[] = "--pipename";
  char pipeName[] = "\\\\.\\pipe\\VelmarisKorbLyNobody";
  char pidFlag[] = "--pid";
  char dirFlag[] = "--resoure_dir";
  char dir[] = "loading_uires";
  std::string program = (scratch_ / "VuDirorAdidezo").string();
  char* args[] = {program.data(), pipeFlag, pipeName, pidFlag, const_cast<char*>(pid.c_str()), dirFlag, dir, nullptr};
  pid_t splash = 0;
  ASSERT_EQ(posix_spawn(&splash, program.c_str(), nullptr, nullptr, args, environ), 0);
  ASSERT_NE(WaitForWindow(kTitle, kClass, kShowTimeoutMs), nullptr);

  kill(recorder, SIGKILL);
  waitpid(recorder, nullptr, 0);
  int status = 0;
  ASSERT_TRUE(Eventually([&] { return waitpid(splash, &status, WNOHANG) == splash; }));
  EXPECT_TRUE(WIFEXITED(status));
}

}  // namespace
