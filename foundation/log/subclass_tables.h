#pragma once
// Process-wide tables of window subclassing (CWndSubclass): each window's previous procedure,
// and the handlers that run before and after it, per window and subclassing object.
//
// Threading: used on the user-interface thread only; no lock.
#include <functional>
#include <map>

#include "platform/win32/core/windows.h"

class CWndSubclass;

using SubclassHandler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
using SubclassHandlers = std::map<CWndSubclass*, SubclassHandler>;

std::map<HWND, WNDPROC>& SubclassPreviousProcs();
std::map<HWND, SubclassHandlers>& SubclassBeforeHandlers();
std::map<HWND, SubclassHandlers>& SubclassAfterHandlers();
