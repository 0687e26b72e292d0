#include "platform/kit/layout/SouiLayout.h"

#include <algorithm>
#include <cmath>

namespace SOUI {
namespace {

int Coord(const PosItem& item, int begin, int end, int prevNear, int prevFar, int scale) {
  int v = item.value.toPixelSize(scale);
  switch (item.type) {
    case PosItem::End: return end - v;
    case PosItem::Center: return (begin + end) / 2 + v;
    case PosItem::Percent: return begin + static_cast<int>(std::lround((end - begin) * item.value.fSize / 100.0));
    case PosItem::PrevNear: return prevNear + v;
    case PosItem::PrevFar: return prevFar + v;
    default: return begin + v;
  }
}

// The extent along one axis of a child without a far edge.
int SizeAlong(const SLayoutSize& size, int desired, int available, int scale) {
  if (size.isMatchParent()) return std::max(0, available);
  if (size.isWrapContent()) return desired;
  return size.toPixelSize(scale);
}

}  // namespace

CRect SouiLayout::PlaceChild(ILayoutNode* child, const CRect& pr, const CRect& prev, int scale) {
  const SLayoutParam& lp = child->GetLayoutParam();
  CRect rc;
  if (lp.posCount >= 2) {
    rc.left = Coord(lp.pos[0], pr.left, pr.right, prev.right, prev.left, scale);
    rc.top = Coord(lp.pos[1], pr.top, pr.bottom, prev.bottom, prev.top, scale);
  } else {
    rc.left = pr.left;
    rc.top = pr.top;
  }
  bool needW = lp.posCount < 4 || lp.pos[2].type == PosItem::Size;
  // The width is known first where it can be, so that wrapped text measures within it.
  bool widthFromContent = needW && lp.width.isWrapContent();
  CSize desired;
  if (widthFromContent) desired = child->GetDesiredSize(-1, -1);
  if (lp.posCount == 4 && lp.pos[2].type != PosItem::Size)
    rc.right = Coord(lp.pos[2], pr.left, pr.right, prev.right, prev.left, scale);
  else if (lp.posCount == 4)
    rc.right = rc.left + lp.pos[2].value.toPixelSize(scale);
  else
    rc.right = rc.left + SizeAlong(lp.width, desired.cx, pr.right - rc.left, scale);
  bool needH = lp.posCount < 4 || lp.pos[3].type == PosItem::Size;
  if (needH && lp.height.isWrapContent() && !widthFromContent)
    desired = child->GetDesiredSize(std::max<LONG>(0, rc.Width()), -1);
  if (lp.posCount == 4 && lp.pos[3].type != PosItem::Size)
    rc.bottom = Coord(lp.pos[3], pr.top, pr.bottom, prev.bottom, prev.top, scale);
  else if (lp.posCount == 4)
    rc.bottom = rc.top + lp.pos[3].value.toPixelSize(scale);
  else
    rc.bottom = rc.top + SizeAlong(lp.height, desired.cy, pr.bottom - rc.top, scale);
  if (lp.offsetX != 0.0f || lp.offsetY != 0.0f)
    rc.OffsetRect(static_cast<LONG>(std::lround(lp.offsetX * rc.Width())),
                  static_cast<LONG>(std::lround(lp.offsetY * rc.Height())));
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  return rc;
}

void SouiLayout::LayoutChildren(ILayoutNode* parent) {
  CRect pr = parent->GetChildrenLayoutRect();
  CRect prev(pr.left, pr.top, pr.left, pr.top);
  int scale = parent->GetLayoutScale();
  for (int i = 0; i < parent->GetLayoutChildCount(); ++i) {
    ILayoutNode* child = parent->GetLayoutChild(i);
    if (!child->IsLayoutParticipant()) continue;
    CRect rc = PlaceChild(child, pr, prev, scale);
    child->MoveLayoutRect(rc);
    prev = rc;
  }
}

CSize SouiLayout::MeasureChildren(ILayoutNode* parent, int, int) {
  // Children placed from the left/top edge (or after siblings) decide the parent's content size.
  CRect origin(0, 0, 0, 0);
  CRect prev = origin;
  int scale = parent->GetLayoutScale();
  CSize need;
  for (int i = 0; i < parent->GetLayoutChildCount(); ++i) {
    ILayoutNode* child = parent->GetLayoutChild(i);
    if (!child->IsLayoutParticipant()) continue;
    const SLayoutParam& lp = child->GetLayoutParam();
    CRect rc = PlaceChild(child, origin, prev, scale);
    bool xFromBegin = lp.posCount == 0 || lp.pos[0].type == PosItem::Begin || lp.pos[0].type == PosItem::PrevNear ||
                      lp.pos[0].type == PosItem::PrevFar;
    bool yFromBegin = lp.posCount == 0 || lp.pos[1].type == PosItem::Begin || lp.pos[1].type == PosItem::PrevNear ||
                      lp.pos[1].type == PosItem::PrevFar;
    if (xFromBegin) need.cx = std::max(need.cx, rc.right);
    else need.cx = std::max(need.cx, rc.Width());
    if (yFromBegin) need.cy = std::max(need.cy, rc.bottom);
    else need.cy = std::max(need.cy, rc.Height());
    prev = rc;
  }
  return need;
}

HRESULT ILayout::SetAttribute(const std::wstring&, const std::wstring&) { return E_NOTIMPL; }

}  // namespace SOUI
