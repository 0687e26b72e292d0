#include "platform/capture/x11_screen_grabber.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {
constexpr int kBitsPerPixel = 32;
}

X11ScreenGrabber::X11ScreenGrabber(Display* display, Method method) : display_(display), method_(method) {
  if (method_ == Method::SharedMemory && !XShmQueryExtension(display_)) method_ = Method::Plain;
}

X11ScreenGrabber::~X11ScreenGrabber() { FreeImage(); }

void X11ScreenGrabber::FreeImage() {
  if (!image_) return;
  if (method_ == Method::SharedMemory) {
    XShmDetach(display_, &shm_);
    XSync(display_, False);
    shmdt(shm_.shmaddr);
    image_->data = nullptr;
  } else {
    image_->data = nullptr;  // the buffer is ours
  }
  XDestroyImage(image_);
  image_ = nullptr;
  shm_ = {};
}

bool X11ScreenGrabber::Prepare(int width, int height) {
  if (image_ && image_->width == width && image_->height == height) return true;
  FreeImage();
  const int screen = DefaultScreen(display_);
  Visual* visual = DefaultVisual(display_, screen);
  const int depth = DefaultDepth(display_, screen);
  if (method_ == Method::SharedMemory) {
    image_ = XShmCreateImage(display_, visual, depth, ZPixmap, nullptr, &shm_, width, height);
    if (!image_) return false;
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height, IPC_CREAT | 0600);
    if (shm_.shmid < 0) {
      XDestroyImage(image_);
      image_ = nullptr;
      return false;
    }
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(display_, &shm_);
    XSync(display_, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed once both sides detach
  } else {
    image_ = XCreateImage(display_, visual, depth, ZPixmap, 0, nullptr, width, height, kBitsPerPixel, 0);
    if (!image_) return false;
    plainBuffer_.assign(static_cast<size_t>(image_->bytes_per_line) * height, 0);
    image_->data = plainBuffer_.data();
  }
  if (image_->bits_per_pixel != kBitsPerPixel) {
    FreeImage();
    return false;
  }
  return true;
}

bool X11ScreenGrabber::Grab(const RECT& area, std::uint8_t** pixels, std::uint32_t* stride) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0 || !Prepare(width, height)) return false;
  const Window root = DefaultRootWindow(display_);
  bool ok;
  if (method_ == Method::SharedMemory) {
    ok = XShmGetImage(display_, root, image_, area.left, area.top, AllPlanes);
  } else {
    ok = XGetSubImage(display_, root, area.left, area.top, width, height, AllPlanes, ZPixmap, image_, 0, 0) != nullptr;
  }
  if (!ok) return false;
  *pixels = reinterpret_cast<std::uint8_t*>(image_->data);
  *stride = static_cast<std::uint32_t>(image_->bytes_per_line);
  return true;
}
