#pragma once
// Hearing that the desktop's opener could not open what it was given. ShellExecuteExW's "open"
// starts xdg-open, which ends well as soon as the desktop has handed the item to a program, and
// with a failure status when the desktop has no program for it or the program it chose failed. On
// a desktop where the opener runs that program itself, it ends when the program does, as the
// program did.
//
// Threading: the thread of the Qt event loop.
#include <functional>

#include "platform/win32/shell/handles.h"

// Takes over `opener`, a process handle ShellExecuteExW left (SEE_MASK_NOCLOSEPROCESS), and calls
// `failed` once, from this thread's event loop, when that process ends with a non-zero exit status.
// Nothing is called when it ends well or by a signal, or when the event loop is gone first. A null
// handle is taken as an opener that was never needed (the item went to the desktop another way).
void WhenOpenerFails(HANDLE opener, std::function<void()> failed);
