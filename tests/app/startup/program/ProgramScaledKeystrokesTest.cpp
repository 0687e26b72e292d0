// The keystroke display of the running program on a desktop scaled to 150 %, at the largest font,
// while a recording runs: a click left resting under the display shows its label, which fades; keys
// typed after it show, on the screen and in the recording, and fade too. The interface thread's
// processor time at rest, over the typing and over the fade is printed.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/app/startup/program/scaled_desktop.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/frame_colours.h"

namespace {

using namespace program_test;

// Yellow letters (0x00BBGGRR) at 500 pt on the display's dark grey.
constexpr char kLargeYellowDisplay[] = "[APP]\nenable=1\n[CHOOSEFONT]\niPointSize=5000\nrgbColors=65535\n";
constexpr int kGridColumns = 32;
constexpr int kGridRows = 16;
// Where a click lands on the desktop under the display, left of the main window.
constexpr POINT kClickUnderTheDisplay{150, 900};
// Typed a key at a time: the line holds three letters, so each key shows anew.
constexpr char kTyped[] = "wmwmwmwmwmwmwmwm";
constexpr std::chrono::milliseconds kKeyGap{125};

bool Yellowish(std::uint32_t rgb) {
  return ((rgb >> 16) & 0xFF) > 180 && ((rgb >> 8) & 0xFF) > 180 && (rgb & 0xFF) < 100;
}

// The display: the program's shown window whose left edge is at the work area's left inset.
std::optional<RECT> ShownDisplay() {
  for (const auto& [window, rect] : TopLevelWindows())
    if (rect.left > 0 && rect.left <= 80 && rect.right - rect.left > 200) return rect;
  return std::nullopt;
}

std::vector<std::pair<int, int>> GridOver(const RECT& r) {
  std::vector<std::pair<int, int>> points;
  for (int row = 0; row < kGridRows; ++row)
    for (int column = 0; column < kGridColumns; ++column)
      points.emplace_back(r.left + (2 * column + 1) * (r.right - r.left) / (2 * kGridColumns),
                          r.top + (2 * row + 1) * (r.bottom - r.top) / (2 * kGridRows));
  return points;
}

// Which grid points show the letters' yellow, from one grab of the rectangle the grid covers.
using Letters = std::vector<bool>;
Letters LettersOnScreen(const RECT& area, const std::vector<std::pair<int, int>>& grid) {
  const std::vector<unsigned long> pixels = ScreenArea(area);
  const int width = area.right - area.left;
  Letters letters;
  for (const auto& [x, y] : grid) {
    const size_t at = static_cast<size_t>((y - area.top) * width + (x - area.left));
    letters.push_back(at < pixels.size() && Yellowish(static_cast<std::uint32_t>(pixels[at])));
  }
  return letters;
}
int Count(const Letters& letters) { return static_cast<int>(std::count(letters.begin(), letters.end(), true)); }
// Whether two looks agree on all but a few points (the edges of letters blend).
bool Alike(const Letters& a, const Letters& b) {
  int differ = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) differ += a[i] != b[i];
  return differ <= static_cast<int>(a.size()) / 50;
}

// The processor time the thread has taken, in clock ticks.
long long ThreadTicks(pid_t pid, pid_t tid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command's closing parenthesis: state is the 3rd, utime the 14th.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stoll(field);
    if (i == 15) {
      stime = std::stoll(field);
      break;
    }
  }
  return utime + stime;
}

TEST_F(ProgramTest, AtOneHundredFiftyPercentAndFiveHundredPointsClicksAndKeysShowFadeAndAreRecorded) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  ServerDpi dpi(144);
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  fs::create_directories(folders.DataFolder());
  std::ofstream(folders.DataFolder() / "config-keyboard.ini") << kLargeYellowDisplay;
  const pid_t pid = StartTracked(folders);
  ASSERT_GT(pid, 0);
  const HWND main = WaitForWindow(kTitle, kClass, kStartTimeoutMs);
  ASSERT_NE(main, nullptr);
  RECT rc{};
  ASSERT_TRUE(Eventually([&] { return ShownAtOneHundredFiftyPercent(main, rc); }));

  // The recording starts from the start button; its click's label shows and goes.
  input.Click(rc.right - 141, rc.top + 114);
  input.MovePointer(3800, 1000);
  const fs::path videos = folders.Videos();
  ASSERT_TRUE(Eventually([&] { return fs::is_directory(videos) && !fs::is_empty(videos); }, std::chrono::seconds(60)));
  const fs::path file = fs::directory_iterator(videos)->path();
  ASSERT_TRUE(Eventually([&] { return fs::file_size(file) > 0; }, std::chrono::seconds(60)));
  ASSERT_TRUE(Eventually([] { return !ShownDisplay(); }, std::chrono::seconds(60))) << "the start click's label stayed";

  // A click on the desktop under the display, the pointer left resting there.
  input.Click(kClickUnderTheDisplay.x, kClickUnderTheDisplay.y);
  std::optional<RECT> display;
  ASSERT_TRUE(Eventually([&] { return (display = ShownDisplay()).has_value(); })) << "the click did not show";
  const RECT area = *display;
  ASSERT_LT(area.left, kClickUnderTheDisplay.x);
  ASSERT_LT(area.top, kClickUnderTheDisplay.y);
  const std::vector<std::pair<int, int>> grid = GridOver(area);
  Letters clickLook;
  ASSERT_TRUE(Eventually([&] { return Count(clickLook = LettersOnScreen(area, grid)) > 0; }))
      << "the click's label is not drawn";
  EXPECT_TRUE(Eventually([] { return !ShownDisplay(); })) << "the click's label never faded";

  // For comparison: the interface thread while the recording runs and the display is hidden.
  {
    const long long ticks = ThreadTicks(pid, pid);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    std::printf("interface thread at rest: %.3f of a core\n",
                static_cast<double>(ThreadTicks(pid, pid) - ticks) / sysconf(_SC_CLK_TCK) / 2);
    std::fflush(stdout);
  }

  // Keys typed at a brisk pace (eight a second): they show, cut to what the line holds, and fade.
  // The interface thread's processor time is printed, not bounded: a figure, not a check.
  const long long ticksBefore = ThreadTicks(pid, pid);
  const auto typedAt = std::chrono::steady_clock::now();
  for (char key : std::string(kTyped)) {
    input.Type(std::string(1, key));
    std::this_thread::sleep_for(kKeyGap);
  }
  const double typingSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - typedAt).count();
  const double typingCores =
      static_cast<double>(ThreadTicks(pid, pid) - ticksBefore) / sysconf(_SC_CLK_TCK) / typingSeconds;
  std::printf("interface thread over the typing: %.3f of a core for %.1f s\n", typingCores, typingSeconds);
  Letters keyLook;
  const bool keysShown = Eventually([&] {
    keyLook = LettersOnScreen(area, grid);
    return ShownDisplay() && Count(keyLook) > 0 && !Alike(keyLook, clickLook);
  });
  EXPECT_TRUE(keysShown) << "the typed keys did not show";
  const long long ticksShown = ThreadTicks(pid, pid);
  const auto shownAt = std::chrono::steady_clock::now();
  EXPECT_TRUE(Eventually([] { return !ShownDisplay(); })) << "the typed keys never faded";
  const double fadeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - shownAt).count();
  std::printf("interface thread over the fade: %.3f of a core for %.1f s\n",
              static_cast<double>(ThreadTicks(pid, pid) - ticksShown) / sysconf(_SC_CLK_TCK) / fadeSeconds,
              fadeSeconds);

  // The recording holds frames with the keys' look, once the program has finished it.
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Ended(pid), 0);
  if (!keysShown) return;
  int withKeys = 0;
  for (const auto& frame : FrameColours(file.string(), grid)) {
    Letters recorded;
    for (std::uint32_t rgb : frame) recorded.push_back(Yellowish(rgb));
    withKeys += Alike(recorded, keyLook);
  }
  EXPECT_GT(withKeys, 0) << "no recorded frame shows the typed keys";
}

}  // namespace
