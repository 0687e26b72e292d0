#pragma once
// Named mutexes as Win32 names them, as far as the program uses them: to tell whether another
// process (or another handle of this one) already holds a mutex of that name. A named mutex is a
// lock held on the file NAME.mutex in the user's runtime folder ($XDG_RUNTIME_DIR, else the data
// folder) for as long as the handle is open; it cannot be waited for or owned.
// Threading: any thread.
#include "platform/win32/shell/handles.h"

// A handle for a named, not initially owned mutex; GetLastError is ERROR_ALREADY_EXISTS when the
// name was held already, else 0. Null (ERROR_NOT_SUPPORTED) for an unnamed or owned mutex, null
// (ERROR_ACCESS_DENIED) when the lock file cannot be made.
HANDLE CreateMutexW(void* security, BOOL initialOwner, LPCWSTR name);
