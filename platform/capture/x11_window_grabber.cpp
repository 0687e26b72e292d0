#include "platform/capture/x11_window_grabber.h"

#include <X11/Xlib-xcb.h>
#include <xcb/composite.h>

#include <cstdlib>

namespace {

constexpr int kBytesPerPixel = 4;

// Frees a reply or error when it goes.
struct Freed {
  void* p;
  ~Freed() { std::free(p); }
};

}  // namespace

X11WindowGrabber::X11WindowGrabber(Display* display, std::uint32_t window)
    : conn_(XGetXCBConnection(display)), root_(DefaultRootWindow(display)), window_(window) {
  Freed version{xcb_composite_query_version_reply(
      conn_, xcb_composite_query_version(conn_, XCB_COMPOSITE_MAJOR_VERSION, XCB_COMPOSITE_MINOR_VERSION), nullptr)};
  if (!version.p || !window_) return;
  Freed error{xcb_request_check(
      conn_, xcb_composite_redirect_window_checked(conn_, window_, XCB_COMPOSITE_REDIRECT_AUTOMATIC))};
  redirected_ = error.p == nullptr;
}

X11WindowGrabber::~X11WindowGrabber() {
  std::free(reply_);
  if (redirected_)
    std::free(xcb_request_check(
        conn_, xcb_composite_unredirect_window_checked(conn_, window_, XCB_COMPOSITE_REDIRECT_AUTOMATIC)));
}

bool X11WindowGrabber::Area(RECT* area) {
  if (!window_) return false;
  // Both asked before either answer is awaited: one wait for the server, not two.
  const xcb_get_geometry_cookie_t size = xcb_get_geometry(conn_, window_);
  const xcb_translate_coordinates_cookie_t place = xcb_translate_coordinates(conn_, window_, root_, 0, 0);
  Freed geometry{xcb_get_geometry_reply(conn_, size, nullptr)};
  Freed origin{xcb_translate_coordinates_reply(conn_, place, nullptr)};
  if (!geometry.p || !origin.p) return false;
  const auto* g = static_cast<xcb_get_geometry_reply_t*>(geometry.p);
  const auto* o = static_cast<xcb_translate_coordinates_reply_t*>(origin.p);
  *area = RECT{o->dst_x, o->dst_y, o->dst_x + g->width, o->dst_y + g->height};
  return true;
}

bool X11WindowGrabber::Grab(int width, int height, std::uint8_t** pixels, std::uint32_t* stride) {
  if (!redirected_ || width <= 0 || height <= 0) return false;
  const xcb_pixmap_t pixmap = xcb_generate_id(conn_);
  Freed named{xcb_request_check(conn_, xcb_composite_name_window_pixmap_checked(conn_, window_, pixmap))};
  if (named.p) return false;  // not shown (or gone): it has no off-screen picture now
  std::free(reply_);
  reply_ = xcb_get_image_reply(conn_,
                               xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, 0, 0,
                                             static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), ~0u),
                               nullptr);
  xcb_free_pixmap(conn_, pixmap);
  if (!reply_) return false;
  const int length = xcb_get_image_data_length(reply_);
  if (length < width * height * kBytesPerPixel) return false;
  *pixels = xcb_get_image_data(reply_);
  *stride = static_cast<std::uint32_t>(length / height);
  return true;
}
