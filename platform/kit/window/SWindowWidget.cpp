#include "platform/kit/window/SWindowWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/kit/window/SWindow.h"
#include "platform/kit/window/qt_key_map.h"

namespace SOUI {
namespace {

UINT ButtonMessage(Qt::MouseButton button, UINT left, UINT right, UINT middle) {
  if (button == Qt::RightButton) return right;
  if (button == Qt::MiddleButton) return middle;
  return left;
}

// The control keys that also give a character, as Win32 translates them: Backspace, Tab, Enter
// and Escape.
bool IsCharacterKey(QChar ch) {
  const char16_t code = ch.unicode();
  return code == 0x08 || code == 0x09 || code == 0x0D || code == 0x1B;
}

}  // namespace

SWindowWidget::SWindowWidget(SWindow* owner) : owner_(owner) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_NoSystemBackground);
}

bool SWindowWidget::event(QEvent* e) {
  SWindow::HandlerScope running(owner_);
  return QWidget::event(e);
}

void SWindowWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.translate(-owner_->rcWindow_.left, -owner_->rcWindow_.top);
  IRenderTarget rt(&painter);
  owner_->SSendMessage(WM_PAINT, reinterpret_cast<WPARAM>(&rt));
}

static CPoint HostPoint(const SWindow* w, const QPointF& local) {
  CRect rc = w->GetWindowRect();
  return CPoint(rc.left + static_cast<LONG>(local.x()), rc.top + static_cast<LONG>(local.y()));
}

void SWindowWidget::mousePressEvent(QMouseEvent* e) {
  UINT msg = ButtonMessage(e->button(), WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN);
  owner_->DeliverMouse(msg, MouseKeyFlags(e->modifiers(), e->buttons()), HostPoint(owner_, e->position()));
}

void SWindowWidget::mouseReleaseEvent(QMouseEvent* e) {
  UINT msg = ButtonMessage(e->button(), WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP);
  owner_->DeliverMouse(msg, MouseKeyFlags(e->modifiers(), e->buttons()), HostPoint(owner_, e->position()));
}

void SWindowWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  UINT msg = ButtonMessage(e->button(), WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK);
  owner_->DeliverMouse(msg, MouseKeyFlags(e->modifiers(), e->buttons()), HostPoint(owner_, e->position()));
}

void SWindowWidget::mouseMoveEvent(QMouseEvent* e) {
  CPoint pt = HostPoint(owner_, e->position());
  owner_->SSendMessage(WM_SETCURSOR, 0, MAKELPARAM(pt.x, pt.y));
  owner_->DeliverMouse(WM_MOUSEMOVE, MouseKeyFlags(e->modifiers(), e->buttons()), pt);
}

void SWindowWidget::wheelEvent(QWheelEvent* e) {
  WPARAM wp = MAKELONG(static_cast<WORD>(MouseKeyFlags(e->modifiers(), e->buttons())),
                       static_cast<WORD>(static_cast<short>(e->angleDelta().y())));
  CPoint pt = HostPoint(owner_, e->position());
  BOOL handled = FALSE;
  owner_->SSendMessage(WM_MOUSEWHEEL, wp, MAKELPARAM(pt.x, pt.y), &handled);
  if (!handled) e->ignore();
}

void SWindowWidget::enterEvent(QEnterEvent* e) {
  CPoint pt = HostPoint(owner_, e->position());
  owner_->SSendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(pt.x, pt.y));
}

void SWindowWidget::leaveEvent(QEvent*) { owner_->SSendMessage(WM_MOUSELEAVE); }

void SWindowWidget::keyPressEvent(QKeyEvent* e) {
  UINT vk = QtKeyToVirtualKey(e->key());
  ISwndContainer* c = owner_->GetContainer();
  if (c) {
    MSG m{owner_->GetHostHwnd(), WM_KEYDOWN, vk, 1, 0, {0, 0}};
    if (c->PreTranslateMessage(&m)) return;
    bool wantsAll = (owner_->OnGetDlgCode() & DLGC_WANTALLKEYS) != 0;
    if (!wantsAll && c->OnKeyAccelerator(owner_, vk, KeyModifierFlags(e->modifiers()))) return;
  }
  BOOL handled = FALSE;
  if (vk) owner_->SSendMessage(WM_KEYDOWN, vk, MAKELPARAM(e->isAutoRepeat() ? 2 : 1, 0), &handled);
  BOOL charHandled = FALSE;
  for (QChar ch : e->text()) {
    if (!ch.isPrint() && !IsCharacterKey(ch)) continue;
    BOOL h = FALSE;
    owner_->SSendMessage(WM_CHAR, ch.unicode(), MAKELPARAM(1, 0), &h);
    charHandled = charHandled || h;
  }
  if (!handled && !charHandled) e->ignore();
}

void SWindowWidget::keyReleaseEvent(QKeyEvent* e) {
  BOOL handled = FALSE;
  UINT vk = QtKeyToVirtualKey(e->key());
  if (vk) owner_->SSendMessage(WM_KEYUP, vk, MAKELPARAM(1, 0), &handled);
  if (!handled) e->ignore();
}

void SWindowWidget::focusInEvent(QFocusEvent*) { owner_->SSendMessage(WM_SETFOCUS); }
void SWindowWidget::focusOutEvent(QFocusEvent*) { owner_->SSendMessage(WM_KILLFOCUS); }

void SWindowWidget::timerEvent(QTimerEvent* e) {
  for (const auto& [id, qtId] : owner_->timers_) {
    if (qtId == e->timerId()) {
      owner_->SSendMessage(WM_TIMER, id);
      return;
    }
  }
}

bool SWindowWidget::focusNextPrevChild(bool next) {
  if (owner_->OnGetDlgCode() & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return false;
  return QWidget::focusNextPrevChild(next);
}

}  // namespace SOUI
