// The pointer side of "mclistviewex": selection gestures, rubber band and row dragging.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>

#include "platform/kit/controls/basic/SScrollThumb.h"
#include "uikit/controls/mclistviewex/SMCListViewEx.h"

namespace SOUI {

// The rows' panels and the windows inside them take the pointer before the list would: an
// application filter lets the list see a press on its rows first, and then every move and the
// release at the top-level window, wherever the pointer goes (a row's panel that scrolls out of
// sight takes Qt's grab with it, and the release would reach no window at all).
class SMCListViewExPointerFilter : public QObject {
 public:
  explicit SMCListViewExPointerFilter(SMCListViewEx* list) : list_(list) {}
  bool eventFilter(QObject* obj, QEvent* e) override {
    switch (e->type()) {
      // The second press of a double click comes as a press too; its double-click event is the
      // row's alone.
      case QEvent::MouseButtonPress:
        return obj->isWidgetType() && list_->OnPointerPress(static_cast<QMouseEvent*>(e), static_cast<QWidget*>(obj));
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
        return obj->isWindowType() && list_->OnPointerTrack(static_cast<QMouseEvent*>(e), static_cast<QWindow*>(obj));
      default: return false;
    }
  }

 private:
  SMCListViewEx* list_;
};

SMCListViewEx::SMCListViewEx() : pointerFilter_(std::make_unique<SMCListViewExPointerFilter>(this)) {
  QCoreApplication::instance()->installEventFilter(pointerFilter_.get());
}

SMCListViewEx::~SMCListViewEx() { QCoreApplication::instance()->removeEventFilter(pointerFilter_.get()); }

int64_t SMCListViewEx::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

CPoint SMCListViewEx::PointerPoint(QMouseEvent* e) const {
  QPoint local = GetWidget()->mapFromGlobal(e->globalPosition().toPoint());
  return CPoint(GetWindowRect().left + local.x(), GetWindowRect().top + local.y());
}

bool SMCListViewEx::OnPointerPress(QMouseEvent* e, QWidget* target) {
  QWidget* self = GetWidget();
  if (!GetAdapterEx() || !self->isVisible() || (target != self && !self->isAncestorOf(target))) return false;
  // The header and the scroll thumbs keep their own pointer handling.
  for (int i = 0; i < GetChildrenCount(); ++i) {
    SWindow* child = GetChild(i);
    bool own = child == GetHeaderCtrl() || child->IsClass(SScrollThumb::GetClassName());
    if (own && (child->GetWidget() == target || child->GetWidget()->isAncestorOf(target))) return false;
  }
  CPoint pt = PointerPoint(e);
  if (!GetListRect().PtInRect(pt)) return false;
  bool consumed = false;
  if (e->button() == Qt::LeftButton) {
    pointer_.pressedHere = true;
    if (e->buttons() == Qt::LeftButton)
      consumed = OnLeftPress(pt, e->modifiers() & Qt::ShiftModifier, e->modifiers() & Qt::ControlModifier);
  }
  if (!consumed && HitRow(pt) < 0) SetSel(-1, TRUE);
  return consumed;
}

bool SMCListViewEx::OnPointerTrack(QMouseEvent* e, QWindow* window) {
  if (!pointer_.pressedHere || !GetAdapterEx() || GetWidget()->window()->windowHandle() != window) return false;
  if (e->type() == QEvent::MouseMove) return (e->buttons() & Qt::LeftButton) && OnLeftMove(PointerPoint(e));
  if (e->button() != Qt::LeftButton) return false;
  pointer_.pressedHere = false;
  OnLeftRelease(e->modifiers() & Qt::ShiftModifier, e->modifiers() & Qt::ControlModifier);
  return false;
}

bool SMCListViewEx::OnLeftPress(CPoint pt, bool shift, bool ctrl) {
  IMcAdapterEx* adapter = GetAdapterEx();
  int row = HitRow(pt);
  if (shift != ctrl) {
    // Shift or Ctrl alone: the gesture is the list's; the row's windows do not see the press.
    if (row >= 0) {
      pointer_.pressMs = NowMs();
      if (shift) adapter->SelectRange(row);
      else adapter->ToggleSelect(row);
      RefreshRowStates();
    }
    return true;
  }
  if (shift || ctrl) return false;  // both held: not a gesture of the list
  if (row < 0) {
    StartBand(pt);
    adapter->SetAnchorAndSelect(-1);
  } else if (canSwapItem_ && adapter->IsSelected(row)) {
    pointer_.pressMs = NowMs();
    pointer_.dragging = false;
  } else {
    SetSel(-1, TRUE);
    StartBand(pt);
    adapter->SetAnchorAndSelect(row);
  }
  RefreshRowStates();
  return false;
}

void SMCListViewEx::StartBand(CPoint pt) {
  pointer_.band = true;
  pointer_.bandStart = pointer_.bandEnd = pt;
}

bool SMCListViewEx::OnLeftMove(CPoint pt) {
  IMcAdapterEx* adapter = GetAdapterEx();
  if (pointer_.pressMs != 0 && canSwapItem_ && NowMs() - pointer_.pressMs > kRowDragDelayMs) pointer_.dragging = true;
  if (pointer_.band) {
    pointer_.bandEnd = pt;
    CRect list = GetListRect();
    int row = HitRow(pt);
    if (row < 0) row = HitRow(CPoint(pointer_.bandStart.x, pt.y));
    if (row >= 0) adapter->ExtendTo(row);
    pointer_.scrollUp = pt.y < list.top;
    pointer_.scrollDown = pt.y >= list.bottom;
    if (!pointer_.timerRunning) pointer_.timerRunning = SetTimer(kBandScrollTimer, kBandScrollMs);
    RefreshRowStates();
    UpdateMarks();
    return false;
  }
  if (!pointer_.dragging) return false;
  int row = HitRow(pt);
  if (row >= 0) {
    CRect rc = GetItemPanel(row)->GetWindowRect();
    pointer_.dropRow = row;
    pointer_.insertBefore = pt.y < rc.top + rc.Height() / 2;
    if (rc.bottom >= GetClientRect().bottom) SetScrollPos(GetScrollPos() + LineHeight());
    else if (rc.top <= GetListRect().top) SetScrollPos(GetScrollPos() - LineHeight());
  }
  UpdateMarks();
  return true;
}

void SMCListViewEx::OnLeftRelease(bool shift, bool ctrl) {
  if (!shift && !ctrl) pointer_.pressMs = 0;
  if (pointer_.dragging) {
    int at = pointer_.dropRow < 0 ? -1 : pointer_.dropRow + (pointer_.insertBefore ? 0 : 1);
    pointer_.dragging = false;
    pointer_.dropRow = -1;
    GetAdapterEx()->DropSelectionAt(at);
    UpdateMarks();
  }
  EndBand();
}

void SMCListViewEx::EndBand() {
  pointer_.dragging = false;
  pointer_.dropRow = -1;
  if (pointer_.timerRunning) KillTimer(kBandScrollTimer);
  pointer_.timerRunning = false;
  pointer_.scrollUp = pointer_.scrollDown = false;
  if (!pointer_.band) return;
  pointer_.band = false;
  UpdateMarks();
  if (IMcAdapterEx* adapter = GetAdapterEx()) adapter->OnMarqueeEnd();
}

void SMCListViewEx::OnTimer(UINT_PTR id) {
  if (id != kBandScrollTimer) {
    SMCListView::OnTimer(id);
    return;
  }
  if (pointer_.scrollDown) ScrollBandLine(1);
  if (pointer_.scrollUp) ScrollBandLine(-1);
}

void SMCListViewEx::ScrollBandLine(int direction) {
  IMcAdapterEx* adapter = GetAdapterEx();
  if (!pointer_.band || !adapter) return;
  int old = GetScrollPos();
  SetScrollPos(old + direction * LineHeight());
  int moved = GetScrollPos() - old;
  CPoint probe(pointer_.bandStart.x, pointer_.bandEnd.y);
  int row = HitRow(probe);
  bool above = pointer_.bandEnd.y < GetListRect().top;
  if (row >= 0) {
    adapter->ExtendTo(row);
  } else if (above) {
    if (FirstVisibleRow() >= 0) adapter->ExtendTo(FirstVisibleRow());
  } else if (moved != 0 || (!adapter->GetSelection().empty() && adapter->GetSelection().front() != -1)) {
    if (LastVisibleRow() >= 0) adapter->ExtendTo(LastVisibleRow());
  }
  pointer_.bandStart.y -= moved;
  RefreshRowStates();
  UpdateMarks();
}

int SMCListViewEx::HitRow(CPoint pt) const {
  if (!GetListRect().PtInRect(pt)) return -1;
  for (SItemPanel* panel : GetVisiblePanels())
    if (panel->GetWindowRect().PtInRect(pt)) return panel->GetItemIndex();
  return -1;
}

void SMCListViewEx::RefreshRowStates() {
  IMcAdapterEx* adapter = GetAdapterEx();
  if (!adapter) return;
  DWORD check = WndState_Check;
  for (SItemPanel* panel : GetVisiblePanels()) {
    bool selected = adapter->IsSelected(panel->GetItemIndex());
    panel->ModifyState(selected ? check : 0u, selected ? 0u : check, TRUE);
  }
}

int SMCListViewEx::LineHeight() const {
  const SListViewItemLocator* locator = GetRowLocator();
  return locator ? locator->GetItemHeight(std::max(0, FirstVisibleRow())) + locator->GetDividerSize() : 0;
}

void SMCListViewEx::OnItemPressed(SItemPanel* panel) {
  if (!panel->HasFocusInside()) SetFocus();
  if (panel->GetItemIndex() != GetSel()) SetSel(panel->GetItemIndex(), TRUE);
}

CRect SMCListViewEx::GetBandRect() const {
  if (!pointer_.band) return CRect();
  const CPoint& a = pointer_.bandStart;
  const CPoint& b = pointer_.bandEnd;
  return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void SMCListViewEx::DrawPointerMarks(IRenderTarget* rt) {
  if (pointer_.band) DrawBand(rt);
  else if (pointer_.dragging) DrawDropLine(rt);
}

void SMCListViewEx::UpdateMarks() {
  if (!marks_) return;
  // Above the rows and the scroll thumbs, which bring themselves forward as they move.
  marks_->BringWindowToTop();
  marks_->Invalidate();
}

void SMCListViewEx::DrawBand(IRenderTarget* rt) {
  CRect band = GetBandRect();
  CRect list = GetListRect();
  // Edges beyond the list area are cut off with the band; only the edges inside it are drawn.
  bool top = band.top >= list.top, bottom = band.bottom <= list.bottom;
  bool left = band.left >= list.left, right = band.right <= list.right;
  band = band.IntersectWith(list);
  if (band.IsRectEmpty()) return;
  rt->FillSolidRect(band, GetDropFillColor());
  if (top) rt->FillSolidRect(CRect(band.left, band.top, band.right, band.top + 1), crDropBk_);
  if (bottom) rt->FillSolidRect(CRect(band.left + 1, band.bottom - 1, band.right - 1, band.bottom), crDropBk_);
  if (left) rt->FillSolidRect(CRect(band.left, band.top, band.left + 1, band.bottom), crDropBk_);
  if (right) rt->FillSolidRect(CRect(band.right - 1, band.top + 1, band.right, band.bottom - 1), crDropBk_);
}

void SMCListViewEx::DrawDropLine(IRenderTarget* rt) {
  SItemPanel* panel = GetItemPanel(pointer_.dropRow);
  if (!panel) return;
  CRect row = panel->GetWindowRect();
  int y = pointer_.insertBefore ? row.top : row.bottom;
  CRect line(row.left, y, row.right, y + dropLineHeight_);
  line = line.IntersectWith(GetClientRect());
  if (!line.IsRectEmpty()) rt->FillSolidRect(line, crSwapLine_);
}

}  // namespace SOUI
