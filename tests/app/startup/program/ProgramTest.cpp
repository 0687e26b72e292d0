// The recorder as a user starts it: its main window appears under the program's title and window
// class, a termination signal ends it cleanly with its settings written, and a second start only
// brings the first one forward.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/media_check.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;

constexpr wchar_t kTitle[] = L"Velmaris(联运版)";
constexpr wchar_t kClass[] = L"ClsVelmarisKorbLy";
constexpr DWORD kStartTimeoutMs = 60000;

// HOME, the XDG folders and the runtime folder of one run, under a scratch folder.
struct Folders {
  explicit Folders(const fs::path& root, const fs::path& runtime) : root(root), runtime(runtime) {
    fs::create_directories(root / ".config");
    fs::create_directories(root / ".local/share");
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  }
  fs::path DataFolder() const { return root / ".local/share/VelmarisKorbLy"; }

  fs::path root, runtime;
};

pid_t Start(const Folders& f) {
  std::vector<std::string> env = {"HOME=" + f.root.string(), "XDG_CONFIG_HOME=" + (f.root / ".config").string(),
                                  "XDG_DATA_HOME=" + (f.root / ".local/share").string(),
                                  "XDG_RUNTIME_DIR=" + f.runtime.string(), "LANG=C.UTF-8"};
  for (const char* name : {"DISPLAY", "PATH", "PULSE_SERVER", "XAUTHORITY"})
    if (const char* value = getenv(name)) env.push_back(std::string(name) + "=" + value);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(VELMARIS_PROGRAM), nullptr};
  pid_t pid = 0;
  return posix_spawn(&pid, VELMARIS_PROGRAM, nullptr, nullptr, argv, envp.data()) == 0 ? pid : -1;
}

// The exit code; -1 when it did not exit by itself.
int WaitForExit(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    std::string pattern = (fs::temp_directory_path() / "velmaris-program-XXXXXX").string();
    scratch_ = mkdtemp(pattern.data());
  }
  void TearDown() override {
    for (pid_t pid : started_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    std::error_code error;
    fs::remove_all(scratch_, error);
  }
  pid_t StartTracked(const Folders& f) {
    const pid_t pid = Start(f);
    if (pid > 0) started_.push_back(pid);
    return pid;
  }
  int Ended(pid_t pid) {
    std::erase(started_, pid);
    return WaitForExit(pid);
  }

  fs::path scratch_;
  std::vector<pid_t> started_;
};

TEST_F(ProgramTest, MainWindowShowsUnderItsTitleAndClassAndASignalEndsTheProgramCleanly) {
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  const pid_t pid = StartTracked(folders);
  ASSERT_GT(pid, 0);
  const HWND main = WaitForWindow(kTitle, kClass, kStartTimeoutMs);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(WindowHasClassW(main, L"velmaris"));
  // The caption shows the window once the main window's initialisation ran.
  EXPECT_TRUE(Eventually([main] { return IsWindowVisible(main) != FALSE; }));
  EXPECT_EQ(GetWindowThreadProcessId(main, nullptr), static_cast<DWORD>(pid));

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Ended(pid), 0);
  EXPECT_TRUE(fs::exists(folders.DataFolder() / "setting.ini"));
  EXPECT_TRUE(fs::exists(folders.DataFolder() / "data-info-files.xml"));
}

TEST_F(ProgramTest, ASecondStartEndsAtOnceAndLeavesItsOwnDataFolderEmpty) {
  Folders first(scratch_ / "first", scratch_ / "runtime");
  const pid_t running = StartTracked(first);
  ASSERT_GT(running, 0);
  ASSERT_NE(WaitForWindow(kTitle, kClass, kStartTimeoutMs), nullptr);

  Folders second(scratch_ / "second", scratch_ / "runtime");
  const pid_t again = StartTracked(second);
  ASSERT_GT(again, 0);
  EXPECT_EQ(Ended(again), 0);
  EXPECT_TRUE(!fs::exists(second.DataFolder()) || fs::is_empty(second.DataFolder()));

  ASSERT_EQ(kill(running, SIGTERM), 0);
  EXPECT_EQ(Ended(running), 0);
}

// Where the record bar's buttons are in the main window, from its layout: the band under the
// 40-pixel caption and its rule is 70 high, the start area (156 wide, 36 high) ends 16 from the
// right edge; the stop button is its right half.
POINT StartButton(const RECT& main) { return POINT{main.right - 16 - 78, main.top + 41 + 35}; }
POINT StopButton(const RECT& main) { return POINT{main.right - 16 - 38, main.top + 41 + 35}; }

// The screen's colour at a point as 0xRRGGBB.
unsigned long ScreenPixel(int x, int y) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
  if (image) XDestroyImage(image);
  XCloseDisplay(display);
  return pixel;
}

// The start button's blue and the stop button's red, drawn once the record bar is laid out.
constexpr unsigned long kStartBlue = 0x2E8BFF;
constexpr unsigned long kStopRed = 0xFF5158;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts and stops a recording by the record bar's buttons or by the start-or-stop hotkey.
class RecordingProgramTest : public ProgramTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RecordingProgramTest, StartingAndStoppingRecordsAFileThatIsListed) {
  const bool byHotkey = GetParam();
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  // The pointer away from the window, so no button shows its hover colour.
  input.MovePointer(3800, 1000);
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  const pid_t pid = StartTracked(folders);
  ASSERT_GT(pid, 0);
  const HWND main = WaitForWindow(kTitle, kClass, kStartTimeoutMs);
  ASSERT_NE(main, nullptr);
  // The window is shown, then centred: its place counts once the start button is drawn there.
  RECT rc{};
  POINT start{};
  ASSERT_TRUE(Eventually([&] {
    if (!IsWindowVisible(main) || !GetWindowRect(main, &rc)) return false;
    start = StartButton(rc);
    return ScreenPixel(start.x, start.y) == kStartBlue;
  }));

  const fs::path videos = folders.root / "Videos" / "Velmaris(联运版)";
  // Once the record bar is drawn, its hotkeys are registered too.
  if (byHotkey) input.Key(XK_r, XTestInput::kControl);
  else input.Click(start.x, start.y);
  ASSERT_TRUE(Eventually([&] { return fs::is_directory(videos) && !fs::is_empty(videos); }, std::chrono::seconds(60)));
  const fs::path file = fs::directory_iterator(videos)->path();
  ASSERT_TRUE(Eventually([&] { return fs::file_size(file) > 0; }, std::chrono::seconds(60)));
  const POINT stop = StopButton(rc);
  ASSERT_TRUE(Eventually([&] { return ScreenPixel(stop.x, stop.y) == kStopRed; }));
  if (byHotkey) input.Key(XK_r, XTestInput::kControl);
  else input.Click(stop.x, stop.y);
  const fs::path list = folders.DataFolder() / "data-info-files.xml";
  ASSERT_TRUE(Eventually([&] { return ReadAll(list).find(file.filename().string()) != std::string::npos; },
                         std::chrono::seconds(60)));
  const MediaCheck media = CheckMedia(file.string());
  EXPECT_TRUE(media.opened);
  EXPECT_GT(media.videoFrames, 0);
  EXPECT_EQ(media.decodeErrors, 0);

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Ended(pid), 0);
}

INSTANTIATE_TEST_SUITE_P(ButtonsOrHotkey, RecordingProgramTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "CtrlR" : "StartAndStopButtons";
                         });

}  // namespace
