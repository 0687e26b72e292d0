#include "uikit/controls/caption/SCaptionEx.h"

namespace SOUI {
namespace {

bool DependsOnDragMode(UINT msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_MOUSEMOVE || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK;
}

}  // namespace

BOOL SCaptionEx::ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (!DependsOnDragMode(msg) || dragMode_ == kCaptionDragHost)
    return SCaption::ProcessSwndMessage(msg, wParam, lParam, result);
  SetMsgHandled(TRUE);
  result = 0;
  if (dragMode_ == kCaptionDragSelf) DragSelf(msg, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
  return TRUE;
}

void SCaptionEx::DragSelf(UINT msg, CPoint pt) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      dragging_ = true;
      break;
    case WM_MOUSEMOVE: {
      if (!dragging_) return;
      CRect rc = GetWindowRect();
      rc.OffsetRect(pt.x - lastX_, pt.y - lastY_);
      Move(rc);
      break;
    }
    case WM_LBUTTONUP:
      dragging_ = false;
      return;
    default:  // a double click neither maximises nor restores here
      return;
  }
  lastX_ = pt.x;
  lastY_ = pt.y;
}

}  // namespace SOUI
