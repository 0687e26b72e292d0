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
  if (!display_) return;
  if (requestor_) XDestroyWindow(display_, requestor_);
  XCloseDisplay(display_);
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

void OtherXClient::RequestClipboardText() {
  if (!display_) return;
  if (!requestor_) requestor_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  XConvertSelection(display_, XInternAtom(display_, "CLIPBOARD", False), XInternAtom(display_, "UTF8_STRING", False),
                    XInternAtom(display_, "VELMARIS_PASTE", False), requestor_, CurrentTime);
  XFlush(display_);
}

bool OtherXClient::ClipboardAnswer(std::string& utf8) {
  XEvent event;
  if (!display_ || !requestor_ || !XCheckTypedWindowEvent(display_, requestor_, SelectionNotify, &event)) return false;
  utf8.clear();
  if (event.xselection.property == None) return true;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, requestor_, event.xselection.property, 0, 1 << 20, True, AnyPropertyType, &type,
                         &format, &items, &left, &data) == Success && data) {
    utf8.assign(reinterpret_cast<const char*>(data), items);
    XFree(data);
  }
  return true;
}
