#pragma once
// What a web dialog shows, by kind, and the message its page sends it.
#include "platform/win32/core/messages.h"

using WkeDlgKind = int;

inline constexpr WkeDlgKind kWkeDlgKindInitial = 1;
// The about page, its address from the service client.
inline constexpr WkeDlgKind kWkeDlgKindAbout = 5;
// Feedback: the program has no address for it, so its dialog shows the error page.
inline constexpr WkeDlgKind kWkeDlgKindFeedback = 10;

// Posted by a page function to the web dialog that hosts the page; wParam the page code.
inline constexpr UINT WM_WKEDLG_PAGE_CODE = WM_USER + 133;
