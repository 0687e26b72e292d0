#include "uikit/controls/tabctrlex/vertical_text.h"

#include <algorithm>

namespace SOUI {

CSize MeasureVerticalText(IRenderTarget* rt, const std::wstring& text) {
  CSize column;
  for (wchar_t ch : text) {
    const CSize size = rt->MeasureText(std::wstring(1, ch));
    column.cx = std::max(column.cx, size.cx);
    column.cy += size.cy;
  }
  return column;
}

void DrawVerticalText(IRenderTarget* rt, const std::wstring& text, CPoint topLeft) {
  int y = topLeft.y;
  for (wchar_t ch : text) {
    const std::wstring one(1, ch);
    const CSize size = rt->MeasureText(one);
    CRect rc(topLeft.x, y, topLeft.x + size.cx, y + size.cy);
    rt->DrawText(one, &rc, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    y += size.cy;
  }
}

}  // namespace SOUI
