#include "platform/kit/controls/listview/layout_rect.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace SOUI {

std::wstring Px(int v) { return std::to_wstring(v) + L"px"; }

namespace {

// How far a rectangle starts before the edge, as a fraction of its own extent, written with a
// point whatever the locale's decimal sign.
std::wstring Overhang(int start, int extent) {
  if (start >= 0 || extent <= 0) return L"0";
  long long billionths = std::llround(-static_cast<double>(start) / extent * 1e9);
  if (billionths >= 1000000000) return L"-1";
  wchar_t text[16];
  std::swprintf(text, 16, L"-0.%09lld", billionths);
  return text;
}

}  // namespace

void SetLayoutRect(SWindow* wnd, const CRect& rc) {
  // A position written with a leading minus counts from the far edge, so a rectangle that starts
  // before the edge is placed at the edge and shifted back by its "offset" instead.
  int left = std::max<int>(0, rc.left);
  int top = std::max<int>(0, rc.top);
  // Set as by code, not by a layout: the parent lays its children out again.
  wnd->SetAttribute(L"pos", Px(left) + L"," + Px(top) + L",@" + Px(rc.Width()) + L",@" + Px(rc.Height()));
  wnd->SetAttribute(L"offset", Overhang(rc.left, rc.Width()) + L"," + Overhang(rc.top, rc.Height()));
}

}  // namespace SOUI
