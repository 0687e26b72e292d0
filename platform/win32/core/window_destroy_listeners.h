#pragma once
// Parts of the platform layer that keep something per window (a hotkey, a grab) hear of the
// window's end here, after WM_NCDESTROY and before its handle is forgotten.
//
// Threading: add from any thread; listeners are called on the user-interface thread.
#include "platform/win32/core/types.h"

namespace win32_core {

using WindowDestroyListener = void (*)(HWND hwnd);
void AddWindowDestroyListener(WindowDestroyListener listener);
void NotifyWindowDestroyed(HWND hwnd);

}  // namespace win32_core
