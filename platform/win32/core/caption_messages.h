#pragma once
// The messages of a window's caption: a double click on it, with its hit-test code, and a move by
// it, sent for each step with the proposed window rectangle (lParam, a RECT the handler may
// change); a window that handles WM_MOVING answers TRUE.
#include "platform/win32/core/types.h"

inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr WPARAM HTCAPTION = 2;
inline constexpr UINT WM_MOVING = 0x0216;

// A resize by an edge, sent for each step with the edge (wParam, a WMSZ_ value) and the proposed
// window rectangle (lParam, a RECT the handler may change); a window that handles it answers TRUE.
inline constexpr UINT WM_SIZING = 0x0214;
inline constexpr WPARAM WMSZ_LEFT = 1;
inline constexpr WPARAM WMSZ_RIGHT = 2;
inline constexpr WPARAM WMSZ_TOP = 3;
inline constexpr WPARAM WMSZ_TOPLEFT = 4;
inline constexpr WPARAM WMSZ_TOPRIGHT = 5;
inline constexpr WPARAM WMSZ_BOTTOM = 6;
inline constexpr WPARAM WMSZ_BOTTOMLEFT = 7;
inline constexpr WPARAM WMSZ_BOTTOMRIGHT = 8;
