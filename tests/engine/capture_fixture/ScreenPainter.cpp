#include "tests/engine/capture_fixture/ScreenPainter.h"

#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace {

int LockScreen() {
  const int fd = open(ScreenPainter::ScreenLockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd >= 0) flock(fd, LOCK_EX);
  return fd;
}

}  // namespace

std::string ScreenPainter::ScreenLockPath() {
  const char* display = std::getenv("DISPLAY");
  return std::string("/tmp/velmaris-test-screen") + (display ? display : "") + ".lock";
}

ScreenPainter::ScreenPainter() : lockFd_(LockScreen()), display_(XOpenDisplay(nullptr)) {}

ScreenPainter::~ScreenPainter() {
  if (display_) {
    for (Window w : windows_) XDestroyWindow(display_, w);
    XSync(display_, False);
    XCloseDisplay(display_);
  }
  if (lockFd_ >= 0) close(lockFd_);  // releases the lock
}

void ScreenPainter::Fill(int x, int y, int width, int height, std::uint32_t rgb) {
  if (!display_) return;
  XSetWindowAttributes attrs{};
  attrs.override_redirect = True;
  attrs.background_pixel = rgb;  // a 24-bit TrueColor visual takes 0xRRGGBB as the pixel
  const Window w = XCreateWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &attrs);
  XMapRaised(display_, w);
  XClearWindow(display_, w);
  XSync(display_, False);
  windows_.push_back(w);
}

void ScreenPainter::MovePointer(int x, int y) {
  if (!display_) return;
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XSync(display_, False);
}

void ScreenPainter::Click(unsigned button) {
  if (!display_) return;
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  XSync(display_, False);
}
