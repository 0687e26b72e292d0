#include "platform/capture/x11_screen_grabber.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <cstdlib>

namespace {
constexpr int kBitsPerPixel = 32;
}

X11ScreenGrabber::X11ScreenGrabber(Display* display, Method method) : display_(display), method_(method) {
  if (method_ == Method::SharedMemory && !XShmQueryExtension(display_)) method_ = Method::Plain;
}

X11ScreenGrabber::~X11ScreenGrabber() {
  FreeImage();
  std::free(plainReply_);
}

void X11ScreenGrabber::DropQuestion() {
  if (asked_) xcb_discard_reply(XGetXCBConnection(display_), question_.sequence);
  asked_ = false;
}

void X11ScreenGrabber::FreeImage() {
  DropQuestion();
  if (!image_) return;
  XShmDetach(display_, &shm_);
  XSync(display_, False);
  shmdt(shm_.shmaddr);
  image_->data = nullptr;
  XDestroyImage(image_);
  image_ = nullptr;
  shm_ = {};
}

bool X11ScreenGrabber::Prepare(int width, int height) {
  if (method_ == Method::Plain) return true;  // each plain copy brings its own image
  if (image_ && image_->width == width && image_->height == height) return true;
  FreeImage();
  const int screen = DefaultScreen(display_);
  Visual* visual = DefaultVisual(display_, screen);
  const int depth = DefaultDepth(display_, screen);
  image_ = XShmCreateImage(display_, visual, depth, ZPixmap, nullptr, &shm_, width, height);
  if (!image_) return false;
  shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height, IPC_CREAT | 0600);
  if (shm_.shmid < 0) {
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
  // Fresh memory costs a fault a page at its first touch, many times the copy into it; asked for
  // at once, its pages come in one go, before the picture waits on them.
  madvise(shm_.shmaddr, static_cast<size_t>(image_->bytes_per_line) * height, MADV_POPULATE_WRITE);
  shm_.readOnly = False;
  XShmAttach(display_, &shm_);
  XSync(display_, False);
  shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed once both sides detach
  if (image_->bits_per_pixel != kBitsPerPixel) {
    FreeImage();
    return false;
  }
  return true;
}

void X11ScreenGrabber::Ask(const RECT& area) {
  if (method_ != Method::SharedMemory) return;
  DropQuestion();
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0 || !Prepare(width, height)) return;
  // Through xcb, whose refusal comes back with the reply: Xlib's ends the process.
  question_ = xcb_shm_get_image(XGetXCBConnection(display_), static_cast<xcb_drawable_t>(DefaultRootWindow(display_)),
                                static_cast<int16_t>(area.left), static_cast<int16_t>(area.top),
                                static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u,
                                XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_shm_seg_t>(shm_.shmseg), 0);
  asked_ = true;
  askedArea_ = area;
}

bool X11ScreenGrabber::Grab(const RECT& area, std::uint8_t** pixels, std::uint32_t* stride) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0 || !Prepare(width, height)) return false;
  const Window root = DefaultRootWindow(display_);
  if (method_ == Method::SharedMemory) {
    const RECT& a = askedArea_;
    if (!asked_ || a.left != area.left || a.top != area.top || a.right != area.right || a.bottom != area.bottom)
      Ask(area);
    if (!asked_) return false;
    asked_ = false;
    xcb_generic_error_t* error = nullptr;
    xcb_shm_get_image_reply_t* copied = xcb_shm_get_image_reply(XGetXCBConnection(display_), question_, &error);
    std::free(error);
    if (!copied) return false;
    std::free(copied);
    *pixels = reinterpret_cast<std::uint8_t*>(image_->data);
    *stride = static_cast<std::uint32_t>(image_->bytes_per_line);
    return true;
  }
  // The plain way reads the reply's pixels where they arrive: Xlib's own image requests copy
  // them again, pixel by pixel, at many times the cost.
  xcb_connection_t* connection = XGetXCBConnection(display_);
  const xcb_get_image_cookie_t cookie =
      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_drawable_t>(root),
                    static_cast<int16_t>(area.left), static_cast<int16_t>(area.top), static_cast<uint16_t>(width),
                    static_cast<uint16_t>(height), ~0u);
  std::free(plainReply_);
  xcb_generic_error_t* error = nullptr;
  plainReply_ = xcb_get_image_reply(connection, cookie, &error);
  std::free(error);
  if (!plainReply_) return false;
  const int length = xcb_get_image_data_length(plainReply_);
  if (length < width * height * (kBitsPerPixel / 8)) return false;
  *pixels = xcb_get_image_data(plainReply_);
  *stride = static_cast<std::uint32_t>(length / height);
  return true;
}
