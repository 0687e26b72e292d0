#pragma once
// Paints rectangles of the test screen with plain colours (override-redirect windows that stay
// until the painter goes, each with a visible pointer shape), and moves and clicks the pointer
// through XTest. Tests run in parallel: a painter holds the screen lock while it lives, so tests
// that paint or move the pointer take turns.
#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/XTestInput.h"
#include "tests/support/screen_lock.h"

class ScreenPainter {
 public:
  ScreenPainter();
  ~ScreenPainter();
  ScreenPainter(const ScreenPainter&) = delete;
  ScreenPainter& operator=(const ScreenPainter&) = delete;

  // `rgb` is 0xRRGGBB.
  void Fill(int x, int y, int width, int height, std::uint32_t rgb);
  // Puts what is painted below every other window, as a desktop under them: painted windows
  // otherwise cover other windows or not as a window manager stacks them.
  void SendToBack();
  void MovePointer(int x, int y);
  void Click(unsigned button);  // 1 left, 3 right
  // Gives `window` a visible pointer shape of its own. The server's root window may have none, and
  // then nothing is drawn wherever the pointer is over a window without a shape.
  void ShowCursorOver(Window window);
  // Where the pointer is and what the server's current cursor image is, for failure messages.
  std::string PointerReport();

 private:
  ScreenLock lock_;
  Display* display_;
  XTestInput input_;
  std::vector<Window> windows_;
};
