#pragma once
// The messages of a window's caption: a double click on it, with its hit-test code, and a move by
// it, sent for each step with the proposed window rectangle (lParam, a RECT the handler may
// change); a window that handles WM_MOVING answers TRUE.
#include "platform/win32/core/types.h"

inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr WPARAM HTCAPTION = 2;
inline constexpr UINT WM_MOVING = 0x0216;
