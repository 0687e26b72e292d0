#pragma once
// The X windows behind our host windows, for the process layer's window functions (which reach
// our windows by handle from any thread).
//
// Threading: Record and Forget on the user-interface thread; OwnXWindow from any thread.
#include <cstdint>
#include <optional>

#include "platform/win32/core/types.h"

class QWidget;

namespace SOUI {

// Notes the X window of a shown host widget and marks it as taking window commands from other
// processes of ours (nothing on platforms without X windows).
void RecordOwnWindow(HWND hwnd, QWidget* widget);
void ForgetOwnWindow(HWND hwnd);
std::optional<std::uint32_t> OwnXWindow(HWND hwnd);
// The host window behind an X window of this process; null when none.
HWND OwnWindowOfX(std::uint32_t xWindow);

}  // namespace SOUI
