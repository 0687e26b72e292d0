#pragma once
// Hands a web page to the desktop's browser. Only http and https addresses go: the opener would
// start a local program given its path, and an address from configuration or from a page is not
// to be trusted that far. Anything else is dropped with a debug line; an empty address opens
// nothing.
//
// Threading: user-interface thread (the opener is started from it and not waited for).
#include <string>

#include "platform/win32/core/types.h"

// True when the opener was started.
bool OpenWebPage(HWND owner, const std::wstring& url);
