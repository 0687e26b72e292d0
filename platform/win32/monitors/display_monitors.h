#pragma once
// The monitors of the X11 screen, as the layer below the Win32 monitor functions sees them:
// XRandR 1.5 monitors in the server's order, or the Xinerama heads when RandR reports a single
// monitor but Xinerama more (a server with RandR disabled on its outputs).
//
// Threading: any thread; the calls share one connection per display, behind one lock.
#include <string>
#include <vector>

#include "platform/win32/core/types.h"

struct DisplayMonitor {
  std::string name;  // RandR monitor name, or "XINERAMA<n>"
  RECT rect;         // virtual-desktop pixels
  bool primary;
};

// Empty when no display can be opened. `display` is an X11 display name; null takes $DISPLAY.
std::vector<DisplayMonitor> ListDisplayMonitors(const char* display = nullptr);
