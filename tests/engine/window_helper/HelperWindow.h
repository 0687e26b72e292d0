#pragma once
// Another program's window for a test: runs the test window program, which shows one window of
// the given class, title, colour and place, and ends it when the helper goes.
#include <cstdint>
#include <string>

#include <sys/types.h>

class HelperWindow {
 public:
  struct Options {
    std::string className;
    std::string title;
    std::uint32_t rgb = 0x808080;  // 0xRRGGBB
    int x = 100;
    int y = 100;
    int width = 200;
    int height = 150;
    bool toolWindow = false;
  };

  explicit HelperWindow(const Options& options);
  ~HelperWindow();
  HelperWindow(const HelperWindow&) = delete;
  HelperWindow& operator=(const HelperWindow&) = delete;

  // The window's X id; 0 when the program did not show it.
  std::uint32_t window() const { return window_; }
  pid_t pid() const { return pid_; }
  // Asks the program to do something ("title <text>", "iconify", "restore", "move <x> <y>",
  // "resize <width> <height>", "close") and waits until it has.
  bool Command(const std::string& line);

  static std::string ProgramPath();

 private:
  std::string ReadLine();

  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::uint32_t window_ = 0;
};
