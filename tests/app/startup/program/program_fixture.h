#pragma once
// The real program started as a user starts it, with HOME, the XDG folders and the runtime folder
// of its own under a scratch folder, and ways to find its windows and parts of them on the screen.
// Every program still running at the end of a test is killed.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/core/types.h"

class XTestInput;
struct _XDisplay;

namespace program_test {

namespace fs = std::filesystem;

inline constexpr wchar_t kTitle[] = L"Velmaris(联运版)";
inline constexpr wchar_t kClass[] = L"ClsVelmarisKorbLy";
inline constexpr DWORD kStartTimeoutMs = 60000;
// Settings that make closing the main window leave the program, or keep it in the tray, unasked.
inline constexpr char kCloseLeaves[] = "[window]\nwindow_close_tip=0\nwindow_close_type=1\n";
inline constexpr char kCloseToTray[] = "[window]\nwindow_close_tip=0\nwindow_close_type=0\n";
inline constexpr wchar_t kFlowTitle[] = L"悬浮球";
// The tray menu's rows, inside its one-pixel frame.
inline constexpr int kMenuRowHeight = 32;
inline constexpr int kMenuFrame = 1;

// HOME, the XDG folders and the runtime folder of one run, under a scratch folder.
struct Folders {
  Folders(const fs::path& root, const fs::path& runtime);
  fs::path DataFolder() const { return root / ".local/share/VelmarisKorbLy"; }
  fs::path Videos() const { return root / "Videos" / "Velmaris(联运版)"; }
  // Writes "setting.ini" before the program starts, as a former run would have left it.
  void WriteSettings(const std::string& ini) const;

  fs::path root, runtime;
  // More of the program's environment, as "NAME=value"; each replaces an inherited one of its name.
  std::vector<std::string> environment;
};

// Where the record bar's buttons are in the main window, from its layout: the band under the
// 40-pixel caption and its rule is 70 high, the start area (156 wide, 36 high) ends 16 from the
// right edge; the stop button is its right half.
POINT StartButton(const RECT& main);
POINT StopButton(const RECT& main);
// The caption's 16-pixel buttons, right to left from 12 px off the right edge, 8 px apart, on the
// caption's middle line.
POINT CloseButton(const RECT& main);
POINT MaxButton(const RECT& main);
POINT MinButton(const RECT& main);
POINT MenuButton(const RECT& main);
// The OK button (80 × 30) of a message box: 30 px from the right of its content, 20 above the
// bottom, inside the 7-pixel shadow.
POINT BoxOkButton(const RECT& box);

// The switches inside the right end of the main view's tool rows, 36 × 18, 10 px from the row's
// edge, the page's column being 300 wide.
RECT ToolSwitch(const RECT& main, int row);
enum ToolRow { kWatermark = 0, kKeystrokes = 1, kSegments = 2, kAutoStop = 3 };
POINT Middle(const RECT& r);

// The screen's colour at a point as 0xRRGGBB.
unsigned long ScreenPixel(int x, int y);
// The screen's colours in a rectangle, row by row.
std::vector<unsigned long> ScreenArea(const RECT& area);
// The start button's blue and the stop button's red, drawn once the record bar is laid out.
inline constexpr unsigned long kStartBlue = 0x2E8BFF;
inline constexpr unsigned long kStopRed = 0xFF5158;

// The program's windows shown straight on the root, by X11 window id; `placedByItself` for those
// that bypass the window manager (drop-down lists, tooltips).
struct ShownWindow {
  RECT rect;
  bool placedByItself;
};
std::map<unsigned long, ShownWindow> ShownWindowsOfTheProgram();
// The top-left corners of the program's shown pop-ups (drop-down lists): its windows placed by
// itself.
std::vector<POINT> PopupCorners();
// The on-screen top-left corners of the program's shown top-level windows, whether on the root
// or framed by a window manager.
std::vector<POINT> TopLevelCorners();
// The on-screen rectangles of the same windows.
std::vector<RECT> TopLevelRects();
// The same windows by X11 window id, with their rectangles.
std::map<unsigned long, RECT> TopLevelWindows();

// For a failure's message: the shown top-level windows over a point, top first (id, place, class,
// title, whether placed by itself or input-only), and the buttons and modifiers held.
std::string DescribeWindowsAt(int x, int y);

// Moves a window of the program straight on the X server, as the window manager or the user would.
void MoveWindowOnTheServer(HWND window, int x, int y);

// Whether a pop-up holds the pointer, as another client sees it from a window of the program the
// pointer is over: the server reports that window left for a grab and not entered again since. A
// pop-up is on the screen before it can take the pointer, and a click until then goes past it.
class PointerGrabbedFrom {
 public:
  explicit PointerGrabbedFrom(HWND window);
  ~PointerGrabbedFrom();
  PointerGrabbedFrom(const PointerGrabbedFrom&) = delete;
  PointerGrabbedFrom& operator=(const PointerGrabbedFrom&) = delete;

  bool Now();

 private:
  _XDisplay* display_;
  bool grabbed_ = false;
};

std::string ReadAll(const fs::path& path);
// Whether the recorded-file list of the data folder names the file.
bool IsListed(const Folders& folders, const fs::path& file);
// A box of the program titled "提示", or null.
HWND FindBox();
// A shown window of that title (of any program), or null.
HWND ShownWindowTitled(const wchar_t* title);

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The program of the build, or another copy of it.
  pid_t StartTracked(const Folders& f, const std::string& program = VELMARIS_PROGRAM);
  // The exit code once the program ended; -1 when it did not exit by itself or did not end within
  // a minute.
  int Ended(pid_t pid);
  // Waits for the main window, then for its start button drawn where the window now is (the
  // window is shown, then centred).
  HWND WaitForDrawnMainWindow(RECT& rc);
  // Clicks the start button and waits until the recording writes and the stop button shows;
  // the file being written.
  fs::path StartRecording(XTestInput& input, const Folders& folders, const RECT& rc);

  // One run of the program: its folders, process and drawn main window.
  struct Run {
    std::optional<Folders> folders;
    pid_t pid = -1;
    HWND main = nullptr;
    RECT rc{};
  };
  // Starts the program with folders of its own under the scratch folder and these settings (none:
  // a first start), and waits for its main window drawn; into `run_`.
  void StartDrawn(const char* settings = nullptr);
  // Asks the program to end and checks that it ended cleanly.
  void EndTheRun();

  fs::path scratch_;
  std::vector<pid_t> started_;
  Run run_;
};

}  // namespace program_test
