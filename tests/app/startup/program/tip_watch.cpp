#include "tests/app/startup/program/tip_watch.h"

#include <chrono>

#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/x11_text_property.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>

namespace program_test {

bool TipShows(const std::optional<std::string>& text) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  bool found = false;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes a{};
      found = XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
              Utf8WindowProperty(d, children[i], "_NET_WM_NAME") == "template_stooltipcmn" &&
              (!text || Utf8WindowProperty(d, children[i], "_NET_WM_ICON_NAME") == *text);
    }
    if (children) XFree(children);
  }
  XCloseDisplay(d);
  return found;
}

bool HoverShowsTip(XTestInput& input, POINT control, const std::string& text) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    input.MovePointer(3800, 1000);
    if (!Eventually([] { return !TipShows(std::nullopt); })) return false;
    input.MovePointer(control.x, control.y);
    input.MovePointer(control.x + 1, control.y);
    if (Eventually([&] { return TipShows(text); }, std::chrono::seconds(5))) return true;
  }
  return false;
}

}  // namespace program_test
