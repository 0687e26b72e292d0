#pragma once
// The magnifier window's messages: the opener asks it to follow the pointer and take a new
// picture (no parameters); a capture tells it a new picture is stored (lParam the control).
#include "platform/win32/core/messages.h"

inline constexpr UINT WM_MAGNIFIER_UPDATE = WM_USER + 1000;
inline constexpr UINT WM_MAGNIFIER_FRAME = WM_USER + 1001;
