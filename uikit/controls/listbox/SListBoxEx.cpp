#include "uikit/controls/listbox/SListBoxEx.h"

#include <algorithm>
#include <memory>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/core/kit_string.h"
#include "platform/kit/render/IRenderFactory.h"
#include "platform/kit/skin/ISkinObj.h"

namespace SOUI {
namespace {

bool ParseImageType(const std::wstring& value, int* type) {
  // Exactly these spellings: a layout with another one is a mistake to report, not to guess.
  static const std::pair<const wchar_t*, int> kTypes[] = {
      {L"icon", SListBoxEx::kImageIcon}, {L"check", SListBoxEx::kImageCheck}, {L"radio", SListBoxEx::kImageRadio}};
  for (const auto& [name, t] : kTypes) {
    if (value == name) {
      *type = t;
      return true;
    }
  }
  return false;
}

}  // namespace

HRESULT SListBoxEx::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  const std::wstring n = ToLowerW(name);
  if (n == L"imagetype") {
    if (!ParseImageType(value, &imageType_)) return E_FAIL;
  } else if (n == L"checkskin") {
    checkSkin_ = value;
  } else if (n == L"radioskin") {
    radioSkin_ = value;
  } else if (n == L"itempadding") {
    std::vector<std::wstring> parts = SplitW(value, L',');
    SLayoutSize sizes[4];
    if (parts.size() != 4) return E_INVALIDARG;
    for (size_t i = 0; i < 4; ++i)
      if (!sizes[i].parseString(TrimW(parts[i]))) return E_INVALIDARG;
    std::copy(std::begin(sizes), std::end(sizes), itemPadding_);
  } else if (n == L"interval") {
    SLayoutSize size;
    if (!size.parseString(value)) return E_INVALIDARG;
    interval_ = size;
  } else {
    return SListBox::SetAttribute(name, value, loading);
  }
  if (!loading) Invalidate();
  return S_FALSE;
}

ISkinObj* SListBoxEx::GetImageSkin() const {
  switch (imageType_) {
    case kImageCheck: return NamedSkin(checkSkin_);
    case kImageRadio: return NamedSkin(radioSkin_);
    default: return NamedSkin(GetIconSkinName());
  }
}

CRect SListBoxEx::GetItemPadding() const {
  const int scale = GetScale();
  return CRect(itemPadding_[0].toPixelSize(scale), itemPadding_[1].toPixelSize(scale), itemPadding_[2].toPixelSize(scale),
               itemPadding_[3].toPixelSize(scale));
}

CSize SListBoxEx::GetDesiredSize(int, int) {
  int width = 0;
  if (ISkinObj* image = GetImageSkin()) width += image->GetSkinSize().cx;
  if (GetIconX() > 0) width += GetIconX();
  if (GetTextX() > 0) width += GetTextX();
  std::wstring longest;
  for (int i = 0; i < GetCount(); ++i) {
    std::wstring text = GetText(i);
    if (text.size() > longest.size()) longest = std::move(text);
  }
  if (std::unique_ptr<IRenderTarget> rt = IRenderFactory::Current()->CreateRenderTarget()) {
    BeforePaintEx(rt.get());
    width += rt->MeasureText(longest).cx;
  }
  const CRect margin = GetStyle().GetMargin(GetScale());
  const CRect padding = GetStyle().GetPadding(GetScale());
  width += margin.left + margin.right;
  // The gap is painted once, after the first visible item, so it adds to the height once.
  const int count = GetCount();
  int height = GetItemHeight() * count + (count > 1 ? GetInterval() : 0);
  height += margin.top + margin.bottom + padding.top + padding.bottom;
  return CSize(width, height);
}

void SListBoxEx::OnDrawContent(IRenderTarget* rt) {
  const CRect area = GetChildrenLayoutRect();
  const int h = GetItemHeight();
  const int first = GetScrollPos() / h;
  const CRect padding = GetItemPadding();
  rt->PushClipRect(area);
  for (int i = first; i < GetCount(); ++i) {
    int top = area.top + i * h - GetScrollPos();
    if (i > first) top += GetInterval();
    if (top >= area.bottom) break;
    CRect rc(area.left, top, area.right, top + h);
    rc.DeflateRect(padding);
    DrawItem(rt, rc, i);
  }
  rt->PopClip();
}

void SListBoxEx::DrawItem(IRenderTarget* rt, const CRect& rc, int index) {
  const int state = DrawItemBackground(rt, rc, index);

  int textLeft = rc.left;
  ISkinObj* image = GetImageSkin();
  const int imageIndex = GetIcon(index);
  if (image && imageIndex != -1) {
    const CSize size = image->GetSkinSize();
    const int x = rc.left + GetIconX();
    const int y = GetIconY() >= 0 ? rc.top + GetIconY() : rc.top + std::max<LONG>(0, (rc.Height() - size.cy) / 2);
    const CRect irc(x, y, x + size.cx, y + size.cy);
    const int frame = imageType_ == kImageIcon ? imageIndex : (NamedSkin(GetItemSkinName()) ? state : kItemNormal);
    image->DrawByIndex(rt, irc, std::min(frame, image->GetStates() - 1));
    textLeft = irc.right;
  }

  CRect trc(GetTextX() >= 0 ? rc.left + GetTextX() : textLeft, rc.top, rc.right, rc.bottom);
  UINT format = (GetTextFormat() & ~(DT_WORDBREAK | DT_VCENTER | DT_BOTTOM)) | DT_SINGLELINE;
  if (GetTextY() >= 0) trc.top += GetTextY();
  else format |= DT_VCENTER;
  const COLORREF previous = rt->GetTextColor();
  if (state != kItemNormal && GetSelTextColor() != CR_INVALID) rt->SetTextColor(GetSelTextColor());
  rt->DrawText(GetText(index), &trc, format);
  rt->SetTextColor(previous);
}

void SListBoxEx::OnMouseMove(UINT flags, CPoint pt) {
  const int before = GetHoverItem();
  SListBox::OnMouseMove(flags, pt);
  const int now = GetHoverItem();
  if (now != before && now != -1) SetToolTipText(GetText(now));
}

bool SListBoxEx::OnUpdateToolTip(CPoint pt, ToolTipInfo& info) {
  // The host asks before the move reaches the list: the item under the point gives the tip, and
  // each item is a tip of its own so that the tip follows the mouse from item to item.
  const int index = HitTest(pt);
  if (index < 0) return SListBox::OnUpdateToolTip(pt, info);
  info.swnd = this;
  info.cookie = static_cast<DWORD>(index + 1);
  info.rcTarget = GetItemRect(index);
  info.text = GetText(index);
  return true;
}

void SListBoxEx::OnLButtonDown(UINT flags, CPoint pt) {
  if (HitTest(pt) < 0) SWindow::OnLButtonDown(flags, pt);
  else SListBox::OnLButtonDown(flags, pt);
}

void RegisterListBoxEx(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SListBoxEx>(); }

}  // namespace SOUI
