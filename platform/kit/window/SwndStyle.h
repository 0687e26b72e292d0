#pragma once
// The look of one window that styles ("class") and attributes set: background colour, text
// colours by state, font, text format, margin and padding, alpha, round corners and cursor.
//
// Threading: user-interface thread.
#include <string>

#include "platform/kit/core/kit_defs.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "platform/kit/render/IRenderTarget.h"

namespace SOUI {

struct SwndStyle {
  SwndStyle();

  // Takes a style attribute: S_OK, S_FALSE (taken, no relayout needed), E_INVALIDARG, or
  // E_NOTIMPL when it is none.
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value);

  COLORREF GetTextColor(int stateIndex) const;
  // The DrawText format of the window's text.
  UINT GetTextAlign() const;
  CRect GetMargin(int scale) const;
  CRect GetPadding(int scale) const;

  COLORREF crBkgnd = CR_INVALID;
  COLORREF crBorder = CR_INVALID;
  COLORREF crText[4];  // normal, hover, pushed, disabled
  std::wstring font;   // description for the font pool; empty = default
  UINT align = DT_LEFT;
  UINT valign = DT_VCENTER;
  bool multiLines = false;
  bool wordBreak = false;
  bool ellipsis = false;  // "dotted"
  int interHeight = 0;
  SLayoutSize margin[4];
  SLayoutSize padding[4];
  BYTE alpha = 0xFF;
  CPoint round;        // corner radii; 0 = square
  std::wstring cursor; // "arrow", "hand", "ibeam", …
};

}  // namespace SOUI
