#include "platform/imaging/screen_copy.h"

#include <xcb/composite.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/win32/process/x_connection.h"

namespace {

constexpr int kBytesPerPixel = 4;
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
  const int rowBytes = area.width * kBytesPerPixel;
  if (length < rowBytes * area.height) return false;  // not 32 bits a pixel
  const int sourceStride = length / area.height;
  const std::uint8_t* data = xcb_get_image_data(image.reply);
  for (int row = 0; row < area.height; ++row) {
    std::uint8_t* dst = out + static_cast<std::ptrdiff_t>(area.y - offsetY + row) * stride +
                        static_cast<std::ptrdiff_t>(area.x - offsetX) * kBytesPerPixel;
    std::memcpy(dst, data + static_cast<std::ptrdiff_t>(row) * sourceStride, rowBytes);
    for (int col = 0; col < area.width; ++col) dst[col * kBytesPerPixel + 3] = 0;
  }
  return true;
}

// The window's content pixmap from the Composite extension, or 0.
xcb_pixmap_t NameContent(const XConnection& x, xcb_window_t window) {
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(x.conn, &xcb_composite_id);
  if (!ext || !ext->present) return 0;
  XReply<xcb_composite_query_version_reply_t> version{
      xcb_composite_query_version_reply(x.conn, xcb_composite_query_version(x.conn, 0, 2), nullptr)};
  if (!version.reply) return 0;
  // Automatic redirection keeps the window on screen as before; it fails harmlessly when a
  // compositor already redirects the window.
  xcb_composite_redirect_window(x.conn, window, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
  const xcb_pixmap_t pixmap = xcb_generate_id(x.conn);
  xcb_generic_error_t* error = xcb_request_check(x.conn, xcb_composite_name_window_pixmap_checked(x.conn, window, pixmap));
  if (error) {
    std::free(error);
    xcb_composite_unredirect_window(x.conn, window, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    return 0;
  }
  return pixmap;
}

}  // namespace

bool CopyXWindowArea(std::uint32_t window, int x, int y, int width, int height, std::uint8_t* out, int stride) {
  const XConnection* connection = GetXConnection();
  if (!connection || width <= 0 || height <= 0) return false;
  const XConnection& xc = *connection;
  XReply<xcb_get_geometry_reply_t> geometry{xcb_get_geometry_reply(xc.conn, xcb_get_geometry(xc.conn, window), nullptr)};
  if (!geometry.reply) return false;
  for (int row = 0; row < height; ++row) std::memset(out + static_cast<std::ptrdiff_t>(row) * stride, 0, width * kBytesPerPixel);
  const Area area = Clip(x, y, width, height, geometry.reply->width, geometry.reply->height);
  if (window == xc.screen->root) return GetImage(xc, window, area, x, y, out, stride);
  if (const xcb_pixmap_t content = NameContent(xc, window)) {
    const bool copied = GetImage(xc, content, area, x, y, out, stride);
    xcb_free_pixmap(xc.conn, content);
    xcb_composite_unredirect_window(xc.conn, window, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    if (copied) return true;
  }
  return GetImage(xc, window, area, x, y, out, stride);
}
