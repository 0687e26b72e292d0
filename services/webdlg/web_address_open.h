#pragma once
// Hands a page's address to the desktop's browser, and nothing else: only an absolute http or
// https address is opened; any other text (a file, a program's path, another scheme) is refused
// with a debug line, so no page can start a program of this machine.
//
// Threading: user-interface thread.
#include <string>

#include "platform/win32/core/types.h"

bool OpenWebAddress(HWND owner, const std::wstring& address);
