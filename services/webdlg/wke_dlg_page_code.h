#pragma once
// How a page code ends a web dialog's run: 0, 1 and -2 as they are, -1 (the page's close) as the
// close button's 8, -3 as -3; any other code leaves the dialog open.
//
// Threading: pure function; any thread.
#include <optional>

#include "platform/win32/core/types.h"

std::optional<LONG_PTR> WkeDlgPageCodeResult(int code);
