// A recording of the real program as a user starts it with the countdown on: the count runs
// before anything is written (Ctrl+P holds it), then the floating bar shows at its monitor's
// corner, pauses and resumes, hides and shows with Ctrl+B, and its stop button ends the recording
// and hides it for good.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/bound_child.h"
#include "tests/support/x_errors.h"
#include "tests/support/media_check.h"
#include "tests/support/screen_grab.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using namespace program_test;

constexpr wchar_t kCountDownTitle[] = L"倒计时";
constexpr unsigned long kStartBlue = 0x2E8BFF;
constexpr unsigned long kWhite = 0xFFFFFF;
// The count's animation: 120 × 120, centred at the top of the countdown.
constexpr int kAnimationSize = 120;

class CountDownAndFlowProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    KeepXErrorsFromEndingTheProcess();
    std::string pattern = (fs::temp_directory_path() / "velmaris-flow-XXXXXX").string();
    home_ = mkdtemp(pattern.data());
    fs::create_directories(home_ / ".config");
    fs::create_directories(home_ / ".local/share");
    fs::create_directories(home_ / "runtime");
    fs::permissions(home_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  }
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code error;
    fs::remove_all(home_, error);
  }
  void Start() {
    std::vector<std::string> env = {"HOME=" + home_.string(), "XDG_CONFIG_HOME=" + (home_ / ".config").string(),
                                    "XDG_DATA_HOME=" + (home_ / ".local/share").string(),
                                    "XDG_RUNTIME_DIR=" + (home_ / "runtime").string(), "LANG=C.UTF-8"};
    for (const char* name : {"DISPLAY", "PATH", "PULSE_SERVER", "XAUTHORITY", "LP_NUM_THREADS", "GLIBC_TUNABLES"})
      if (const char* value = getenv(name)) env.push_back(std::string(name) + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(VELMARIS_PROGRAM), nullptr};
    pid_ = SpawnBoundChild(argv, envp.data());
    ASSERT_GT(pid_, 0);
  }

  fs::path home_;
  pid_t pid_ = -1;
};

TEST_F(CountDownAndFlowProgramTest, TheCountRunsBeforeTheFileThenTheBarShowsAndItsStopEndsTheRecording) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  Start();
  const HWND main = WaitForWindow(kTitle, kClass, kStartTimeoutMs);
  ASSERT_NE(main, nullptr);
  RECT rc{};
  POINT start{};
  ASSERT_TRUE(Eventually([&] {
    if (!IsWindowVisible(main) || !GetWindowRect(main, &rc)) return false;
    start = POINT{rc.right - 16 - 78, rc.top + 41 + 35};
    return ScreenPixel(start.x, start.y) == kStartBlue;
  }));
  const fs::path videos = home_ / "Videos" / "Velmaris(联运版)";
  input.Click(start.x, start.y);

  // The countdown first, centred on the recorded (first) monitor; nothing is written meanwhile.
  HWND countDown = nullptr;
  ASSERT_TRUE(Eventually([&] {
    countDown = FindWindowW(nullptr, kCountDownTitle);
    return countDown && IsWindowVisible(countDown);
  }));
  RECT count{};
  ASSERT_TRUE(GetWindowRect(countDown, &count));
  EXPECT_EQ(count.left, (1920 - (count.right - count.left)) / 2);
  EXPECT_EQ(count.top, (1080 - (count.bottom - count.top)) / 2);
  EXPECT_TRUE(!fs::exists(videos) || fs::is_empty(videos));

  // The pause hotkey holds the count's picture, longer than the whole count; again goes on.
  const int animLeft = count.left + ((count.right - count.left) - kAnimationSize) / 2;
  const RECT animation{animLeft, count.top, animLeft + kAnimationSize, count.top + kAnimationSize};
  input.Key(XK_p, XTestInput::kControl);
  // The count shows nothing of its pause, no other hotkey acts under it to tell when the main
  // window had its turn, and a busy machine may hold the program back for longer than any two
  // reads of a still picture take: the picture has to stand for longer than the whole count.
  QImage held = GrabScreen(animation);
  auto heldSince = std::chrono::steady_clock::now();
  ASSERT_TRUE(Eventually([&] {
    QImage now = GrabScreen(animation);
    if (now != held) {
      held = std::move(now);
      heldSince = std::chrono::steady_clock::now();
    }
    return std::chrono::steady_clock::now() - heldSince > std::chrono::milliseconds(3500);
  }));
  EXPECT_TRUE(IsWindowVisible(countDown));
  EXPECT_TRUE(!fs::exists(videos) || fs::is_empty(videos));
  input.Key(XK_p, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(countDown) || !FindWindowW(nullptr, kCountDownTitle); }));

  ASSERT_TRUE(Eventually([&] { return fs::is_directory(videos) && !fs::is_empty(videos); }, std::chrono::seconds(60)));
  const fs::path file = fs::directory_iterator(videos)->path();
  ASSERT_TRUE(Eventually([&] { return fs::file_size(file) > 0; }, std::chrono::seconds(60)));

  // The bar at the first monitor's bottom-right corner, 10 pixels in.
  HWND flow = nullptr;
  ASSERT_TRUE(Eventually([&] {
    flow = FindWindowW(nullptr, kFlowTitle);
    return flow && IsWindowVisible(flow);
  }));
  RECT bar{};
  ASSERT_TRUE(GetWindowRect(flow, &bar));
  EXPECT_EQ(bar.right, 1920 - 10);
  EXPECT_EQ(bar.bottom, 1080 - 10);

  // Its start button (layout: 121 to 145 across) pauses: it turns into the continue picture (a
  // white triangle through its middle); again resumes: the pause picture (a gap in the middle).
  const POINT startButton{bar.left + 133, bar.top + 19};
  for (const bool paused : {true, false}) {
    SCOPED_TRACE(paused ? "paused" : "resumed");
    input.Click(startButton.x, startButton.y);
    input.MovePointer(3800, 1000);  // no hover colour
    EXPECT_TRUE(Eventually([&] { return (ScreenPixel(startButton.x, startButton.y) == kWhite) == paused; }));
  }

  // Ctrl+B hides and shows it while recording.
  input.Key(XK_b, XTestInput::kControl);
  EXPECT_TRUE(Eventually([&] { return !IsWindowVisible(flow); }));
  input.Key(XK_b, XTestInput::kControl);
  EXPECT_TRUE(Eventually([&] { return IsWindowVisible(flow) != FALSE; }));

  // Its stop button: the second of the buttons after the time (layout: 151 to 175 across).
  input.Click(bar.left + 163, bar.top + 19);
  const fs::path list = home_ / ".local/share/VelmarisKorbLy/data-info-files.xml";
  ASSERT_TRUE(Eventually([&] { return ReadAll(list).find(file.filename().string()) != std::string::npos; },
                         std::chrono::seconds(60)));
  EXPECT_TRUE(Eventually([&] { return !IsWindowVisible(flow); }));
  // Idle, Ctrl+B leaves it hidden: the main window answers a hotkey of its own in order, so once
  // Ctrl+M (hide the main window) has acted, Ctrl+B had its turn before it.
  input.Key(XK_b, XTestInput::kControl);
  input.Key(XK_m, XTestInput::kControl);
  EXPECT_TRUE(Eventually([&] { return !IsWindowVisible(main); }));
  EXPECT_FALSE(IsWindowVisible(flow));
  const MediaCheck media = CheckMedia(file.string());
  EXPECT_TRUE(media.opened);
  EXPECT_GT(media.videoFrames, 0);
  EXPECT_EQ(media.decodeErrors, 0);
}

}  // namespace
