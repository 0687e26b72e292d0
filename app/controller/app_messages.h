#pragma once
// Messages the controller posts to the main window, and the process-wide end-of-run action.
#include "platform/win32/core/types.h"

// Leave the program now: the main window's handler calls the controller's Exit again.
inline constexpr UINT WM_EXIT_APP = 1145;

// What the program does after its message loop: 0 nothing, 1 hibernate, 2 shut down. Set on the
// user-interface thread when a recording with an automatic stop ends.
inline int EndAction = 0;
