#include "tests/app/startup/program/scaled_desktop.h"

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace program_test {

ServerDpi::ServerDpi(int dpi) : display_(XOpenDisplay(nullptr)) {
  if (!display_) return;
  if (char* former = XResourceManagerString(display_)) former_ = former;
  Set(former_ + "Xft.dpi:\t" + std::to_string(dpi) + "\n");
}

ServerDpi::~ServerDpi() {
  if (!display_) return;
  Set(former_);
  XCloseDisplay(display_);
}

void ServerDpi::Set(const std::string& text) {
  XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  XSync(display_, False);
}

unsigned long ScaledStartButtonPixel(const RECT& rc) { return ScreenPixel(rc.right - 141, rc.top + 114); }

bool ShownAtOneHundredFiftyPercent(HWND main, RECT& rc) {
  return IsWindowVisible(main) && GetWindowRect(main, &rc) && rc.right - rc.left == kScaledMainWidth &&
         ScaledStartButtonPixel(rc) == kStartBlue;
}

}  // namespace program_test
