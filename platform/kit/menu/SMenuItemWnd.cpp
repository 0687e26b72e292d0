#include "platform/kit/menu/SMenuItemWnd.h"

#include <QFontMetrics>

#include "platform/kit/skin/ISkinObj.h"

namespace SOUI {

bool SMenuLook::SetAttribute(const std::wstring& name, const std::wstring& value) {
  std::wstring n = ToLowerW(name);
  if (n == L"itemheight") return itemHeight.parseString(value);
  if (n == L"minwidth") return minWidth.parseString(value);
  if (n == L"iconbarwidth") return iconBarWidth.parseString(value);
  if (n == L"textoffset") return textOffset.parseString(value);
  if (n == L"sepheight") return sepHeight.parseString(value);
  if (n == L"iconskin") {
    iconSkin = value;
    return true;
  }
  if (n == L"itemskin") {
    itemSkin = value;
    return true;
  }
  if (n == L"colorhover") return ParseKitColor(value, &colorHover);
  return false;
}

SMenuItemWnd::SMenuItemWnd(const SMenuEx::Item& item, const SMenuLook& look) : item_(item), look_(look) {
  SetID(item.id);
  SetWindowText(item.text);
  GetLayoutParamPtr()->SetAttribute(L"width", L"-2");
  GetLayoutParamPtr()->height = item.separator ? look.sepHeight : look.itemHeight;
  if (item.disabled) EnableWindow(FALSE);
}

CSize SMenuItemWnd::GetContentSize(int widthLimit) {
  int scale = GetScale();
  int bar = look_.iconBarWidth.toPixelSize(scale);
  int offset = look_.textOffset.toPixelSize(scale);
  CSize text = item_.separator ? CSize() : SWindow::GetContentSize(widthLimit);
  return CSize(std::max<LONG>(look_.minWidth.toPixelSize(scale), bar + offset + text.cx + offset),
               item_.separator ? look_.sepHeight.toPixelSize(scale) : look_.itemHeight.toPixelSize(scale));
}

void SMenuItemWnd::OnDrawBackground(IRenderTarget* rt) {
  if (item_.separator || !(GetState() & WndState_Hover) || IsDisabled()) return;
  if (ISkinObj* skin = NamedSkin(look_.itemSkin))
    skin->DrawByState(rt, GetWindowRect(), GetState());
  else
    rt->FillSolidRect(GetWindowRect(), look_.colorHover);
}

void SMenuItemWnd::OnDrawContent(IRenderTarget* rt) {
  CRect rc = GetWindowRect();
  int scale = GetScale();
  if (item_.separator) {
    int y = (rc.top + rc.bottom) / 2;
    rt->DrawLines({{rc.left + 4, y}, {rc.right - 4, y}}, RGBA(0, 0, 0, 0x30));
    return;
  }
  int bar = look_.iconBarWidth.toPixelSize(scale);
  ISkinObj* icons = NamedSkin(look_.iconSkin, scale);
  if (icons && item_.icon >= 0 && item_.icon < icons->GetStates()) {
    CSize sz = icons->GetSkinSize();
    int left = rc.left + std::max<LONG>(0, (bar - sz.cx) / 2);
    int top = rc.top + (rc.Height() - sz.cy) / 2;
    icons->DrawByIndex(rt, CRect(left, top, left + sz.cx, top + sz.cy), item_.icon);
  }
  if (item_.checked) {
    int cx = rc.left + bar / 2, cy = (rc.top + rc.bottom) / 2;
    rt->DrawLines({{cx - 4, cy}, {cx - 1, cy + 3}, {cx + 4, cy - 3}}, GetStyle().GetTextColor(0), 2);
  }
  CRect text = rc;
  text.left += bar + look_.textOffset.toPixelSize(scale);
  text.right -= look_.textOffset.toPixelSize(scale);
  rt->DrawText(GetWindowText(), &text, GetTextFormat());
}

}  // namespace SOUI
