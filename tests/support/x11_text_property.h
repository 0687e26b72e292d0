#pragma once

#include <string>

#include <X11/Xlib.h>

// A window's text property in UTF-8 (such as _NET_WM_NAME or _NET_WM_ICON_NAME), empty when the
// window has none.
std::string Utf8WindowProperty(Display* display, Window window, const char* property);
