#pragma once
// Reads pixels of a native window as the X server holds them, and drives the real pointer over it
// through XTest. Holds the shared screen lock while it lives, so pointer tests take turns.
#include <cstdint>
#include <memory>

class ScreenPainter;

class WindowProbe {
 public:
  WindowProbe();
  ~WindowProbe();
  WindowProbe(const WindowProbe&) = delete;
  WindowProbe& operator=(const WindowProbe&) = delete;

  void SetWindow(unsigned long window) { window_ = window; }
  // 0xRRGGBB of the window's pixel; 0xffffffff when it cannot be read.
  std::uint32_t Pixel(int x, int y) const;
  // Moves the pointer to a point of the window.
  void MovePointer(int x, int y);
  void LeftButton(bool down);

 private:
  struct Connection;
  std::unique_ptr<Connection> x_;
  std::unique_ptr<ScreenPainter> lock_;
  unsigned long window_ = 0;
};
