#pragma once
// Messages named by text: every call with the same name, anywhere in the process, gets the same
// number, from 0xC000 up (case is ignored, as on Windows).
//
// Threading: any thread.
#include "platform/win32/core/types.h"

UINT RegisterWindowMessageW(LPCWSTR name);
