#pragma once
// The message a double click on a window's caption sends to the window, with its hit-test code.
#include "platform/win32/core/types.h"

inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr WPARAM HTCAPTION = 2;
