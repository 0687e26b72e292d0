#include "platform/imaging/screen_copy.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/win32/process/x_connection.h"

namespace {

constexpr int kBytesPerCopiedPixel = 4;
constexpr std::uint32_t kAllPlanes = 0xFFFFFFFF;

struct Area {
  int x, y, width, height;
};

// The part of the requested area that lies inside a drawable of the given size.
Area Clip(int x, int y, int width, int height, int drawableWidth, int drawableHeight) {
  const int left = std::max(0, x), top = std::max(0, y);
  const int right = std::min(x + width, drawableWidth), bottom = std::min(y + height, drawableHeight);
  return Area{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool GetImage(const XConnection& x, xcb_drawable_t drawable, const Area& area, int offsetX, int offsetY,
              std::uint8_t* out, int stride) {
  if (area.width == 0 || area.height == 0) return true;
  auto cookie = xcb_get_image(x.conn, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<std::int16_t>(area.x),
                              static_cast<std::int16_t>(area.y), static_cast<std::uint16_t>(area.width),
                              static_cast<std::uint16_t>(area.height), kAllPlanes);
  XReply<xcb_get_image_reply_t> image{xcb_get_image_reply(x.conn, cookie, nullptr)};
  if (!image.reply || (image.reply->depth != 24 && image.reply->depth != 32)) return false;
  const int length = xcb_get_image_data_length(image.reply);
  const int rowBytes = area.width * kBytesPerCopiedPixel;
  if (length < rowBytes * area.height) return false;  // not 32 bits a pixel
  const int sourceStride = length / area.height;
  const std::uint8_t* data = xcb_get_image_data(image.reply);
  for (int row = 0; row < area.height; ++row) {
    std::uint8_t* dst = out + static_cast<std::ptrdiff_t>(area.y - offsetY + row) * stride +
                        static_cast<std::ptrdiff_t>(area.x - offsetX) * kBytesPerCopiedPixel;
    std::memcpy(dst, data + static_cast<std::ptrdiff_t>(row) * sourceStride, rowBytes);
    for (int col = 0; col < area.width; ++col) dst[col * kBytesPerCopiedPixel + 3] = 0;
  }
  return true;
}

}  // namespace

bool CopyXWindowArea(std::uint32_t window, int x, int y, int width, int height, std::uint8_t* out, int stride) {
  const XConnection* connection = GetXConnection();
  if (!connection || width <= 0 || height <= 0) return false;
  const XConnection& xc = *connection;
  XReply<xcb_get_geometry_reply_t> geometry{xcb_get_geometry_reply(xc.conn, xcb_get_geometry(xc.conn, window), nullptr)};
  if (!geometry.reply) return false;
  for (int row = 0; row < height; ++row) std::memset(out + static_cast<std::ptrdiff_t>(row) * stride, 0, width * kBytesPerCopiedPixel);
  const Area area = Clip(x, y, width, height, geometry.reply->width, geometry.reply->height);
  return GetImage(xc, window, area, x, y, out, stride);
}
