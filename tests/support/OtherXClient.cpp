#include "tests/support/OtherXClient.h"

#include <X11/Xlib.h>

namespace {

bool refused = false;

int NoteRefusal(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) refused = true;
  return 0;
}

}  // namespace

OtherXClient::OtherXClient() : display_(XOpenDisplay(nullptr)) {}

OtherXClient::~OtherXClient() {
  if (display_) XCloseDisplay(display_);
}

bool OtherXClient::Grab(unsigned long keysym, unsigned mask) {
  if (!display_) return false;
  refused = false;
  XErrorHandler previous = XSetErrorHandler(NoteRefusal);
  XGrabKey(display_, XKeysymToKeycode(display_, keysym), mask, DefaultRootWindow(display_), False, GrabModeAsync,
           GrabModeAsync);
  XSync(display_, False);
  XSetErrorHandler(previous);
  return !refused;
}
