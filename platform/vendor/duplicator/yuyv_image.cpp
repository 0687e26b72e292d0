#include "platform/vendor/duplicator/yuyv_image.h"

#include <algorithm>
#include <cstdint>

namespace {

std::uint8_t Clamp(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Integer BT.601 limited range, scaled by 256.
QRgb YuvToRgb(int y, int u, int v) {
  const int c = 298 * (y - 16);
  const int d = u - 128;
  const int e = v - 128;
  return qRgb(Clamp((c + 409 * e + 128) >> 8), Clamp((c - 100 * d - 208 * e + 128) >> 8),
              Clamp((c + 516 * d + 128) >> 8));
}

}  // namespace

QImage YuyvToImage(const VideoDeviceFrame& frame) {
  if (!frame.data || frame.width < 2 || frame.height < 1) return {};
  QImage image(frame.width, frame.height, QImage::Format_RGB32);
  for (int row = 0; row < frame.height; ++row) {
    const std::uint8_t* in = frame.data + static_cast<size_t>(row) * frame.stride;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(row));
    for (int x = 0; x + 1 < frame.width; x += 2, in += 4) {
      out[x] = YuvToRgb(in[0], in[1], in[3]);
      out[x + 1] = YuvToRgb(in[2], in[1], in[3]);
    }
    if (frame.width % 2) out[frame.width - 1] = out[frame.width - 2];
  }
  return image;
}
