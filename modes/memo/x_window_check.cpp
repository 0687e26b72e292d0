#include "modes/memo/x_window_check.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <mutex>
#include <optional>

namespace {

struct DisplayClose {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

struct WindowFacts {
  std::string title;
  std::string resClass;
  std::string resName;
};

// Xlib's error handler is process-wide; the lock keeps two checks from swapping it under
// each other.
std::mutex g_handlerMutex;

int IgnoreError(Display*, XErrorEvent*) { return 0; }

std::string ReadTitle(Display* display, Window window) {
  Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, netName, 0, 4096, False, utf8, &actualType, &format, &count, &after,
                         &data) == Success &&
      data && actualType == utf8) {
    title.assign(reinterpret_cast<char*>(data), count);
  } else {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
      title = name;
      XFree(name);
    }
  }
  if (data) XFree(data);
  return title;
}

std::optional<WindowFacts> ReadWindow(unsigned long window, bool withNames) {
  if (window == 0) return std::nullopt;
  std::unique_ptr<Display, DisplayClose> display(XOpenDisplay(nullptr));
  if (!display) return std::nullopt;
  std::lock_guard<std::mutex> lock(g_handlerMutex);
  XErrorHandler previous = XSetErrorHandler(IgnoreError);
  XWindowAttributes attributes;
  std::optional<WindowFacts> facts;
  if (XGetWindowAttributes(display.get(), window, &attributes)) {
    facts.emplace();
    if (withNames) {
      facts->title = ReadTitle(display.get(), window);
      XClassHint hint{};
      if (XGetClassHint(display.get(), window, &hint)) {
        if (hint.res_class) facts->resClass = hint.res_class;
        if (hint.res_name) facts->resName = hint.res_name;
        XFree(hint.res_class);
        XFree(hint.res_name);
      }
    }
  }
  XSync(display.get(), False);
  XSetErrorHandler(previous);
  return facts;
}

}  // namespace

bool IsLiveXWindow(unsigned long window) { return ReadWindow(window, false).has_value(); }

bool IsSameLiveXWindow(unsigned long window, const std::string& title, const std::string& className) {
  std::optional<WindowFacts> facts = ReadWindow(window, true);
  if (!facts) return false;
  if (!title.empty() && facts->title != title) return false;
  return className.empty() || facts->resClass == className || facts->resName == className;
}
