#pragma once
// Module loading with Win32's names, through the dynamic linker. A name ending in ".dll" names a
// module of the program: "<program folder>/<stem>.so" by absolute path, never looked up in the
// working directory or on the search path, so that a file planted there cannot stand in for it.
// Any other name is handed to the dynamic linker as it is (an installed library's file name).
//
// Threading: any thread.
#include "platform/win32/core/types.h"

using FARPROC = void*;

HMODULE LoadLibraryW(LPCWSTR fileName);
BOOL FreeLibrary(HMODULE module);
// The address of an exported symbol; null when the module is null or lacks it.
FARPROC GetProcAddress(HMODULE module, const char* name);
