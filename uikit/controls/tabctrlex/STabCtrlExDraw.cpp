// How the tab control draws its strip, its tabs and its frame.
#include <algorithm>

#include "platform/kit/controls/tab/STabCtrl.h"
#include "uikit/controls/tabctrlex/STabCtrlEx.h"
#include "uikit/controls/tabctrlex/vertical_text.h"

namespace SOUI {

namespace {

// Keeps only some alignment bits of a style's format, on one line that ends in an ellipsis.
constexpr UINT kHorizontalAlign = DT_CENTER | DT_RIGHT;
constexpr UINT kVerticalAlign = DT_VCENTER | DT_BOTTOM;
constexpr UINT kOneLine = DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr int kFocusInset = 2;

int SkinState(DWORD state) {
  if (state & (WndState_PushDown | WndState_Check)) return 2;
  return (state & WndState_Hover) ? 1 : 0;
}

COLORREF FallbackTabColor(int skinState) {
  return skinState == 2 ? kTabSelColor : skinState == 1 ? kTabHoverColor : kTabColor;
}

}  // namespace

void STabCtrlEx::OnDrawContent(IRenderTarget* rt) {
  rt->PushClipRect(GetTitleRect());
  ISkinObj* gapSkin = NamedSkin(gapSkin_);
  for (int i = 0; i < GetItemCount(); ++i) {
    const CRect rc = GetItemRect(i);
    if (rc.IsRectEmpty()) continue;
    const DWORD state = i == curSel_ ? WndState_PushDown : i == hover_ ? WndState_Hover : WndState_Normal;
    if (i > 0 && gapSkin) gapSkin->DrawByIndex(rt, CRect(rc.left, rc.top - tabGap_, rc.right, rc.top), 0);
    DrawItem(rt, rc, i, state);
  }
  rt->PopClip();
  if (ISkinObj* frame = NamedSkin(frameSkin_)) frame->DrawByIndex(rt, GetChildrenLayoutRect(), 0);
  if (IsFocused() && IsFocusable()) {
    CRect focus = GetItemRect(curSel_);
    if (!focus.IsRectEmpty()) {
      focus.DeflateRect(kFocusInset, kFocusInset);
      rt->DrawFocusRect(focus);
    }
  }
}

void STabCtrlEx::DrawItem(IRenderTarget* rt, const CRect& rc, int index, DWORD state) {
  if (rc.IsRectEmpty()) return;
  const int skinState = SkinState(state);
  if (ISkinObj* skin = NamedSkin(tabSkin_)) skin->DrawByIndex(rt, rc, std::min(skinState, skin->GetStates() - 1));
  else rt->FillSolidRect(rc, FallbackTabColor(skinState));

  IFont* font = rt->SelectFont(GetFont());
  const COLORREF color = rt->SetTextColor(GetStyle().GetTextColor(skinState));
  const STabPageEx* page = GetItem(index);
  if (ISkinObj* icon = NamedSkin(iconSkin_)) {
    const CSize size = icon->GetSkinSize();
    const CPoint at(rc.left + iconOffset_.x, rc.top + iconOffset_.y);
    const int frame = page->GetIconIndex() == -1 ? index : page->GetIconIndex();
    icon->DrawByIndex(rt, CRect(at.x, at.y, at.x + size.cx, at.y + size.cy), frame);
  }
  DrawTitle(rt, rc, page->GetTitle());
  rt->SetTextColor(color);
  rt->SelectFont(font);
}

void STabCtrlEx::DrawTitle(IRenderTarget* rt, CRect rc, const std::wstring& title) {
  const bool placeX = textOffset_.x == -1;
  const bool placeY = textOffset_.y == -1;
  if (!placeX && !placeY) {
    const CPoint at(rc.left + textOffset_.x, rc.top + textOffset_.y);
    if (verticalText_) {
      DrawVerticalText(rt, title, at);
    } else {
      CRect box(at.x, at.y, rc.right, rc.bottom);
      rt->DrawText(title, &box, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
    return;
  }
  UINT format = GetTextFormat();
  if (!placeY) {
    rc.top += textOffset_.y;
    format = (format & kHorizontalAlign) | kOneLine;
  } else if (!placeX) {
    rc.left += textOffset_.x;
    format = (format & kVerticalAlign) | kOneLine;
  }
  if (!verticalText_) {
    rt->DrawText(title, &rc, format);
    return;
  }
  const CSize column = MeasureVerticalText(rt, title);
  DrawVerticalText(rt, title, CPoint(rc.left + (rc.Width() - column.cx) / 2, rc.top + (rc.Height() - column.cy) / 2));
}

}  // namespace SOUI
