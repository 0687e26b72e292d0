#pragma once
// Text written top to bottom, one character below the other, in the target's current font and
// text colour: the column is as wide as its widest character and as high as all of them.
//
// Threading: the thread that owns the target.
#include <string>

#include "platform/kit/render/IRenderTarget.h"

namespace SOUI {

CSize MeasureVerticalText(IRenderTarget* rt, const std::wstring& text);
void DrawVerticalText(IRenderTarget* rt, const std::wstring& text, CPoint topLeft);

}  // namespace SOUI
