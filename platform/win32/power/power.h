#pragma once
// Execution-state requests: a thread asks that the display and the system stay awake.
//
// A continuous request (ES_CONTINUOUS with ES_DISPLAY_REQUIRED or ES_SYSTEM_REQUIRED) belongs to
// the calling thread and lasts until that thread calls again with ES_CONTINUOUS alone or ends.
// While any thread holds one, the X server's screen saver is suspended and its display power
// saving (DPMS) switched off; both are put back as they were when the last request ends. A call
// without ES_CONTINUOUS only restarts the screen saver's idle time once. There is no away mode
// here: a request with ES_AWAYMODE_REQUIRED is refused. Where the session bus has a screen saver
// (org.freedesktop.ScreenSaver), it is asked to stay off as well.
//
// Threading: any thread may call; each call concerns the calling thread's own request.
#include <map>

#include "platform/win32/core/types.h"

using EXECUTION_STATE = DWORD;

inline constexpr EXECUTION_STATE ES_SYSTEM_REQUIRED = 0x00000001;
inline constexpr EXECUTION_STATE ES_DISPLAY_REQUIRED = 0x00000002;
inline constexpr EXECUTION_STATE ES_USER_PRESENT = 0x00000004;
inline constexpr EXECUTION_STATE ES_AWAYMODE_REQUIRED = 0x00000040;
inline constexpr EXECUTION_STATE ES_CONTINUOUS = 0x80000000;

// Returns the calling thread's previous state (ES_CONTINUOUS before its first request), or 0 when
// the request is refused: away mode asked for, unknown flags, or nothing to keep awake (no X
// display and no session screen saver).
EXECUTION_STATE SetThreadExecutionState(EXECUTION_STATE flags);

// The continuous requests held now, by thread id (GetCurrentThreadId of the holder): what the
// system's list of power requests would show.
std::map<DWORD, EXECUTION_STATE> ActiveExecutionRequests();
