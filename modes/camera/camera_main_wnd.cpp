#include "modes/camera/camera_main_wnd.h"

namespace {
HWND g_mainWnd = nullptr;
}

void SetCameraMainWnd(HWND hwnd) { g_mainWnd = hwnd; }
HWND GetCameraMainWnd() { return g_mainWnd; }
