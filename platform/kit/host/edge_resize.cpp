#include "platform/kit/host/edge_resize.h"

#include "platform/win32/core/caption_messages.h"

namespace SOUI {

WPARAM SizingEdge(Qt::Edges edges) {
  const bool left = edges & Qt::LeftEdge, right = edges & Qt::RightEdge;
  const bool top = edges & Qt::TopEdge, bottom = edges & Qt::BottomEdge;
  if (top) return left ? WMSZ_TOPLEFT : right ? WMSZ_TOPRIGHT : WMSZ_TOP;
  if (bottom) return left ? WMSZ_BOTTOMLEFT : right ? WMSZ_BOTTOMRIGHT : WMSZ_BOTTOM;
  if (left) return WMSZ_LEFT;
  if (right) return WMSZ_RIGHT;
  return 0;
}

void EdgeResizeLoop::Start(Qt::Edges edges, const CRect& from, CPoint pointer) {
  edges_ = edges;
  from_ = from;
  pressedAt_ = pointer;
}

CRect EdgeResizeLoop::Proposed(CPoint pointer) const {
  const int dx = pointer.x - pressedAt_.x;
  const int dy = pointer.y - pressedAt_.y;
  CRect rc = from_;
  if (edges_ & Qt::LeftEdge) rc.left += dx;
  if (edges_ & Qt::RightEdge) rc.right += dx;
  if (edges_ & Qt::TopEdge) rc.top += dy;
  if (edges_ & Qt::BottomEdge) rc.bottom += dy;
  return rc;
}

}  // namespace SOUI
