#include "platform/kit/controls/listview/SHeaderCtrl.h"

#include <algorithm>
#include <cstdlib>

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/lang/STranslator.h"
#include "platform/kit/skin/SNamedValue.h"
#include "platform/kit/skin/SSkinPool.h"

namespace SOUI {

namespace {

constexpr float kDefaultHeaderItemWidth = 50.0f;

// An item's "width" in layout units (a plain number in the kit's default unit); 50 when it is
// missing or no size.
SLayoutSize LayoutItemWidth(const pugi::xml_attribute& attr) {
  SLayoutSize width;
  if (width.parseString(Utf8ToW(attr.value())) && width.isSpecified()) return width;
  return SLayoutSize(kDefaultHeaderItemWidth, SLayoutSize::defUnit());
}

}  // namespace

SHeaderCtrl::SHeaderCtrl() {
  GetEventSet()->addEvent<EventHeaderClick>();
  GetEventSet()->addEvent<EventHeaderItemChanging>();
  GetEventSet()->addEvent<EventHeaderItemChanged>();
  GetEventSet()->addEvent<EventHeaderItemSwap>();
}

HRESULT SHeaderCtrl::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  if (n == L"itemskin") itemSkin_ = value;
  else if (n == L"sortskin") sortSkin_ = value;
  else if (n == L"fixwidth") fixWidth_ = ParseKitBool(value);
  else if (n == L"itemswapenable") itemSwapEnable_ = ParseKitBool(value);
  else if (n == L"sortheader") sortHeader_ = ParseKitBool(value);
  else return SWindow::SetAttribute(name, value, loading);
  if (!loading) Invalidate();
  return S_FALSE;
}

void SHeaderCtrl::OnInitFinished(pugi::xml_node node) {
  for (pugi::xml_node item : node.child("items").children("item")) {
    std::wstring text = Utf8ToW(item.attribute("text") ? item.attribute("text").value() : item.text().get());
    text = STranslatorMgr::Instance().tr(SNamedString::Instance().Resolve(TrimW(text)));
    const SLayoutSize width = LayoutItemWidth(item.attribute("width"));
    auto flag = static_cast<SHDSORTFLAG>(std::clamp(item.attribute("sortFlag").as_int(0), 0, 2));
    const int at = InsertItem(-1, text, width.toPixelSize(GetScale()), flag,
                              static_cast<LPARAM>(item.attribute("userData").as_llong(0)));
    items_[static_cast<size_t>(at)].layoutWidth = width;
    if (item.attribute("align")) {
      SwndStyle style;
      style.SetAttribute(L"align", Utf8ToW(item.attribute("align").value()));
      items_[static_cast<size_t>(at)].align = style.align;
    }
  }
}

int SHeaderCtrl::InsertItem(int index, const std::wstring& text, int width, SHDSORTFLAG stFlag, LPARAM lParam) {
  if (index < 0 || index > GetItemCount()) index = GetItemCount();
  items_.insert(items_.begin() + index, SHDITEM{text, std::max(0, width), lParam, stFlag, std::nullopt, std::nullopt});
  Invalidate();
  return index;
}

BOOL SHeaderCtrl::DeleteItem(int index) {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  items_.erase(items_.begin() + index);
  Invalidate();
  return TRUE;
}

void SHeaderCtrl::DeleteAllItems() {
  items_.clear();
  Invalidate();
}

BOOL SHeaderCtrl::GetItem(int index, SHDITEM* item) const {
  if (index < 0 || index >= GetItemCount() || !item) return FALSE;
  *item = items_[static_cast<size_t>(index)];
  return TRUE;
}

int SHeaderCtrl::GetItemWidth(int index) const {
  return index >= 0 && index < GetItemCount() ? items_[static_cast<size_t>(index)].width : 0;
}

BOOL SHeaderCtrl::SetItemWidth(int index, int width) {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  SHDITEM& item = items_[static_cast<size_t>(index)];
  item.width = std::max(0, width);
  item.layoutWidth.reset();
  Invalidate();
  return TRUE;
}

BOOL SHeaderCtrl::SetItemSort(int index, SHDSORTFLAG stFlag) {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  items_[static_cast<size_t>(index)].stFlag = stFlag;
  Invalidate();
  return TRUE;
}

int SHeaderCtrl::GetTotalWidth() const {
  int total = 0;
  for (const SHDITEM& item : items_) total += item.width;
  return total;
}

CRect SHeaderCtrl::GetItemRect(int index) const {
  CRect rc = GetClientRect();
  int left = rc.left;
  for (int i = 0; i < index && i < GetItemCount(); ++i) left += items_[static_cast<size_t>(i)].width;
  return CRect(left, rc.top, left + GetItemWidth(index), rc.bottom);
}

int SHeaderCtrl::HitTest(CPoint pt, bool* onDivider) const {
  if (onDivider) *onDivider = false;
  CRect rc = GetClientRect();
  if (pt.y < rc.top || pt.y >= rc.bottom) return -1;
  int left = rc.left;
  for (int i = 0; i < GetItemCount(); ++i) {
    int right = left + items_[static_cast<size_t>(i)].width;
    if (pt.x >= right - kHeaderDividerGrip && pt.x <= right + kHeaderDividerGrip) {
      if (onDivider) *onDivider = true;
      return i;
    }
    if (pt.x >= left && pt.x < right) return i;
    left = right;
  }
  return -1;
}

void SHeaderCtrl::OnDrawContent(IRenderTarget* rt) {
  for (int i = 0; i < GetItemCount(); ++i) DrawItem(rt, GetItemRect(i), i, i == pressed_ ? 2 : 0);
}

void SHeaderCtrl::DrawItem(IRenderTarget* rt, CRect rc, int index, int state) {
  ISkinObj* skin = NamedSkin(itemSkin_);
  ISkinObj* sort = NamedSkin(sortSkin_);
  const SHDITEM& item = items_[static_cast<size_t>(index)];
  if (skin) skin->DrawByIndex(rt, rc, std::min(state, skin->GetStates() - 1));
  else {
    rt->FillSolidRect(rc, kHeaderColor);
    rt->FillSolidRect(CRect(rc.right - 1, rc.top, rc.right, rc.bottom), kHeaderLineColor);
  }
  // The header's "padding" keeps titles off the item edges, 4 px without one.
  const CRect padding = GetStyle().GetPadding(GetScale());
  const bool padded = padding.left || padding.right;
  CRect trc = rc;
  trc.left += padded ? padding.left : kHeaderTextInset;
  trc.right -= padded ? padding.right : kHeaderTextInset;
  const UINT align = item.align.value_or(GetStyle().align);
  rt->DrawText(item.text, &trc, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (item.stFlag == ST_NULL) return;
  if (sort) {
    CSize size = sort->GetSkinSize();
    CRect src(rc.right - size.cx - 4, rc.top + (rc.Height() - size.cy) / 2, rc.right - 4, 0);
    src.bottom = src.top + size.cy;
    sort->DrawByIndex(rt, src, item.stFlag == ST_UP ? 0 : 1);
    return;
  }
  // A small arrow: up for ascending, down for descending.
  CPoint c(rc.right - 10, (rc.top + rc.bottom) / 2);
  int d = item.stFlag == ST_UP ? -1 : 1;
  QPainter* p = rt->Painter();
  p->save();
  p->setPen(Qt::NoPen);
  p->setBrush(QColor(0x66, 0x66, 0x66));
  QPointF tri[] = {{c.x - 4.0, c.y - 2.0 * d}, {c.x + 4.0, c.y - 2.0 * d}, {static_cast<double>(c.x), c.y + 2.0 * d}};
  p->drawPolygon(tri, 3);
  p->restore();
}

void SHeaderCtrl::OnLButtonDown(UINT, CPoint pt) {
  bool onDivider = false;
  int index = HitTest(pt, &onDivider);
  if (index < 0) return;
  SetCapture();
  if (onDivider && !fixWidth_) {
    resizing_ = index;
    resizeStartX_ = pt.x;
    resizeStartWidth_ = GetItemWidth(index);
    return;
  }
  pressed_ = index;
  dragging_ = false;
  pressPoint_ = pt;
  Invalidate();
}

void SHeaderCtrl::OnMouseMove(UINT, CPoint pt) {
  if (pressed_ >= 0 && itemSwapEnable_ && std::abs(pt.x - pressPoint_.x) > kHeaderDragDistance) dragging_ = true;
  if (resizing_ < 0) return;
  int width = std::max(0, resizeStartWidth_ + pt.x - static_cast<int>(resizeStartX_));
  if (width == GetItemWidth(resizing_)) return;
  SetItemWidth(resizing_, width);
  EventHeaderItemChanging evt(this);
  evt.iItem = resizing_;
  evt.nWidth = width;
  FireEvent(evt);
}

void SHeaderCtrl::OnLButtonUp(UINT, CPoint pt) {
  ReleaseCapture();
  if (resizing_ >= 0) {
    EventHeaderItemChanged evt(this);
    evt.iItem = resizing_;
    evt.nWidth = GetItemWidth(resizing_);
    resizing_ = -1;
    FireEvent(evt);
    return;
  }
  int pressed = pressed_;
  pressed_ = -1;
  Invalidate();
  bool onDivider = false;
  int over = HitTest(pt, &onDivider);
  if (pressed >= 0 && dragging_) {
    dragging_ = false;
    if (over < 0 || over == pressed) return;
    std::swap(items_[static_cast<size_t>(pressed)], items_[static_cast<size_t>(over)]);
    EventHeaderItemSwap evt(this);
    evt.iOldIndex = pressed;
    evt.iNewIndex = over;
    FireEvent(evt);
    return;
  }
  if (pressed < 0 || over != pressed || !sortHeader_) return;
  EventHeaderClick evt(this);
  evt.iItem = pressed;
  FireEvent(evt);
}

void SHeaderCtrl::OnSetScale(int scale) {
  SWindow::OnSetScale(scale);
  std::vector<int> changed;
  for (size_t i = 0; i < items_.size(); ++i) {
    SHDITEM& item = items_[i];
    if (!item.layoutWidth) continue;
    const int width = std::max(0, item.layoutWidth->toPixelSize(scale));
    if (width == item.width) continue;
    item.width = width;
    changed.push_back(static_cast<int>(i));
  }
  // The list under the header places its cells by these widths; it is told once all are set, as
  // it may lay the header out again meanwhile.
  for (int index : changed) {
    EventHeaderItemChanged evt(this);
    evt.iItem = index;
    evt.nWidth = GetItemWidth(index);
    FireEvent(evt);
  }
}

BOOL SHeaderCtrl::OnSetCursor(CPoint pt) {
  bool onDivider = false;
  HitTest(pt, &onDivider);
  SetCursorShape(onDivider && !fixWidth_ ? L"sizewe" : L"arrow");
  return TRUE;
}

}  // namespace SOUI
