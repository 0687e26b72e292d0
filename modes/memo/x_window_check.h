#pragma once
// Whether a window id saved by an earlier run still names a window of the X server, and whether
// it is still the window that was saved: X reuses ids, so a live id alone can name an unrelated
// window.
//
// Threading: any thread (each check opens its own display connection).
#include <string>

bool IsLiveXWindow(unsigned long window);
// Live, and its title and WM_CLASS (class or instance name) equal the given ones; an empty
// title or class is not compared.
bool IsSameLiveXWindow(unsigned long window, const std::string& title, const std::string& className);
