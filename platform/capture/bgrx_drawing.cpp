#include "platform/capture/bgrx_drawing.h"

#include <algorithm>

namespace {

inline std::uint8_t Over(int src, int dst, int inverseAlpha) {
  return static_cast<std::uint8_t>(std::min(255, src + dst * inverseAlpha / 255));
}

}  // namespace

void BlendPremultipliedArgb(const BgrxFrame& frame, int x, int y, const std::uint32_t* argb, int width,
                            int height) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(frame.width, x + width), y1 = std::min(frame.height, y + height);
  for (int row = y0; row < y1; ++row) {
    std::uint8_t* dst = frame.pixels + static_cast<size_t>(row) * frame.stride + static_cast<size_t>(x0) * 4;
    const std::uint32_t* src = argb + static_cast<size_t>(row - y) * width + (x0 - x);
    for (int col = x0; col < x1; ++col, dst += 4, ++src) {
      const std::uint32_t p = *src;
      const int a = static_cast<int>(p >> 24);
      if (a == 0) continue;
      const int inv = 255 - a;
      dst[0] = Over(static_cast<int>(p & 0xff), dst[0], inv);
      dst[1] = Over(static_cast<int>((p >> 8) & 0xff), dst[1], inv);
      dst[2] = Over(static_cast<int>((p >> 16) & 0xff), dst[2], inv);
    }
  }
}

void FillDisc(const BgrxFrame& frame, int cx, int cy, int radius, std::uint32_t colorref, int alpha) {
  if (radius <= 0 || alpha <= 0) return;
  alpha = std::min(alpha, 255);
  const int r = static_cast<int>(colorref & 0xff) * alpha / 255;
  const int g = static_cast<int>((colorref >> 8) & 0xff) * alpha / 255;
  const int b = static_cast<int>((colorref >> 16) & 0xff) * alpha / 255;
  const int inv = 255 - alpha;
  const int y0 = std::max(0, cy - radius), y1 = std::min(frame.height - 1, cy + radius);
  const long long r2 = static_cast<long long>(radius) * radius;
  for (int y = y0; y <= y1; ++y) {
    const long long dy = y - cy;
    int half = 0;
    while (static_cast<long long>(half + 1) * (half + 1) + dy * dy <= r2) ++half;
    const int x0 = std::max(0, cx - half), x1 = std::min(frame.width - 1, cx + half);
    std::uint8_t* dst = frame.pixels + static_cast<size_t>(y) * frame.stride + static_cast<size_t>(x0) * 4;
    for (int x = x0; x <= x1; ++x, dst += 4) {
      dst[0] = Over(b, dst[0], inv);
      dst[1] = Over(g, dst[1], inv);
      dst[2] = Over(r, dst[2], inv);
    }
  }
}
