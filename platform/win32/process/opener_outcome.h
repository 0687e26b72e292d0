#pragma once
// Hearing that the desktop's opener ended, and whether it could open what it was given. ShellExecuteExW's "open"
// starts xdg-open, which ends well as soon as the desktop has handed the item to a program, and
// with a failure status when the desktop has no program for it or the program it chose failed. On
// a desktop where the opener runs that program itself, it ends when the program does, as the
// program did.
//
// Threading: the thread of the Qt event loop.
#include <functional>

#include "platform/win32/shell/handles.h"

// Takes over `opener`, a process handle ShellExecuteExW left (SEE_MASK_NOCLOSEPROCESS), and calls
// `ended` once, from this thread's event loop, when that process ends: with true for a non-zero
// exit status, with false when it ended well or by a signal. From this call until then (or the
// feedback's bound, see start_feedback.h) the program's windows show the busy cursor; it is gone
// when `ended` runs. Nothing is called when the event loop is gone first. A null handle is taken
// as an opener that was never needed (the item went to the desktop another way): it ended well,
// once the caller has returned.
void WhenOpenerEnds(HANDLE opener, std::function<void(bool failed)> ended);
