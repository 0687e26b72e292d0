#pragma once
// The pointer as the X server has it: where it is on the root window and which mouse buttons are
// held, asked of the server at the moment of the call (so a button held over another program's
// window counts too).
//
// Threading: any thread.
#include "platform/win32/core/types.h"

inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_MBUTTON = 0x04;

// FALSE when no X server can be reached.
BOOL GetCursorPos(POINT* point);
// For the three mouse buttons: the high bit set while the button is down. Keyboard keys are not
// tracked here and answer 0.
std::int16_t GetAsyncKeyState(int virtualKey);
