#pragma once
// A window picture of one opaque colour, as the window-capture module would hand one over.
#include <QColor>

#include <cstdint>
#include <vector>

#include "uikit/controls/wndthumb/IWindowFrame.h"

namespace wndthumb_test {

class SolidFrame : public SOUI::IWindowFrame {
 public:
  SolidFrame(int width, int height, QColor color)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, color.rgba()) {}
  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  const void* GetPixels() const override { return pixels_.data(); }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;  // 0xAARRGGBB is B, G, R, A in memory here
};

}  // namespace wndthumb_test
