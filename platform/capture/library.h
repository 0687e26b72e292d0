#pragma once
// Module loading with Win32's names: dynamic libraries by file name, through the dynamic linker.
//
// Threading: any thread.
#include "platform/win32/core/types.h"

HMODULE LoadLibraryW(LPCWSTR fileName);
BOOL FreeLibrary(HMODULE module);
