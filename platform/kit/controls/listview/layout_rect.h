#pragma once
// Placing a window of a scrolled view at a rectangle of its parent's children area through its
// layout position, so that a layout pass of the parent keeps it there.
//
// Threading: user-interface thread only.
#include <string>

#include "platform/kit/window/SWindow.h"

namespace SOUI {

// A length in pixels as a layout attribute writes it ("12px").
std::wstring Px(int v);

// The rectangle may start before the area's left or top edge (scrolled partly out of sight).
void SetLayoutRect(SWindow* wnd, const CRect& rc);

}  // namespace SOUI
