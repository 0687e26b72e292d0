#pragma once
// Collects mouse-button presses anywhere on the screen from XInput2 raw events, and draws the
// click animation of the recent ones into captured frames: a translucent disc in the button's
// colour that grows to the radius and fades within kClickAnimationMs.
//
// Threading: one thread; the display connection belongs to the caller, and the events are read
// from it at each Draw, so the animation needs no thread of its own.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <deque>

#include "platform/capture/bgrx_drawing.h"
#include "platform/win32/core/types.h"

struct ClickAnimationStyle {
  bool enabled[2];          // left, right
  std::uint32_t color[2];   // 0x00BBGGRR
  int radius;
};

class X11ClickWatcher {
 public:
  static constexpr int kClickAnimationMs = 600;

  explicit X11ClickWatcher(Display* display);

  void Draw(const BgrxFrame& frame, const RECT& area, const ClickAnimationStyle& style);
  // Reads the events that arrived and returns how many left or right presses came since the
  // last call.
  int TakeNewPresses();

 private:
  struct Click {
    int button;  // 0 left, 1 right
    int x;
    int y;
    std::chrono::steady_clock::time_point at;
  };

  void ReadEvents();

  Display* display_;
  int opcode_ = -1;
  std::deque<Click> clicks_;
  int newPresses_ = 0;
};
