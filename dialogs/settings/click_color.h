#pragma once
// The colour word of a mouse-click effect: red in the lowest byte, then green and blue, the
// alpha in the highest byte.
//
// Threading: stateless; any thread.
#include <string>

#include "platform/kit/render/kit_color.h"

// The swatch's "colorBkgnd" text: "rgba(r,g,b,a)".
std::wstring ClickColorAttribute(int color);
// The picked red, green and blue under the stored alpha.
int MergePickedColor(int stored, SOUI::COLORREF picked);
