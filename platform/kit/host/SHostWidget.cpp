#include "platform/kit/host/SHostWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/host/owned_windows.h"
#include "platform/kit/core/kit_defs.h"
#include "platform/kit/window/qt_key_map.h"

namespace SOUI {

SHostWidget::SHostWidget(SHostWnd* host) : host_(host) {}

void SHostWidget::SendSize() {
  if (!host_) return;
  const WPARAM kind = isMaximized() || isFullScreen() ? SIZE_MAXIMIZED : isMinimized() ? SIZE_MINIMIZED : SIZE_RESTORED;
  host_->SendMessage(WM_SIZE, kind, MAKELPARAM(width(), height()));
}

void SHostWidget::SendPosChanged() {
  if (!host_) return;
  WINDOWPOS pos{host_->GetHostHwnd(), nullptr, x(), y(), width(), height(), 0};
  host_->SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

bool SHostWidget::event(QEvent* e) {
  // A disabled window drops presses unseen; one waiting for its modal shows which window it waits
  // for, as a desktop does, also when a window manager stacked the owner above it.
  if (e->type() == QEvent::MouseButtonPress && !isEnabled() && BringModalOfOwnerForward(this)) return true;
  return QWidget::event(e);
}

void SHostWidget::resizeEvent(QResizeEvent*) {
  SendSize();
  SendPosChanged();
}

void SHostWidget::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Maximising may keep the size (a window already as large as the screen): the state still counts.
  if (e->type() == QEvent::WindowStateChange) SendSize();
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    // A window manager activates the window clicked, after the press that brought its modal
    // forward: a window that waits for its modal hands the keys on to it, as on Windows.
    if (!isEnabled() && BringModalOfOwnerForward(this)) return;
    // A window manager raises the window it activates, which may put it over the windows it owns.
    RaiseWindowsOwnedBy(this);
  }
}

void SHostWidget::moveEvent(QMoveEvent*) {
  if (host_) host_->SendMessage(WM_MOVE, 0, MAKELPARAM(x(), y()));
  SendPosChanged();
}

void SHostWidget::closeEvent(QCloseEvent* e) {
  // A close request of the window manager (Alt+F4) is the system menu's close, as on Windows: its
  // default posts WM_CLOSE, and the window's own message map decides whether that destroys it.
  e->ignore();
  if (host_) host_->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
}

void SHostWidget::showEvent(QShowEvent*) {
  if (host_) host_->SendMessage(WM_SHOWWINDOW, TRUE, 0);
}

void SHostWidget::hideEvent(QHideEvent*) {
  if (host_) host_->SendMessage(WM_SHOWWINDOW, FALSE, 0);
}

void SHostWidget::keyPressEvent(QKeyEvent* e) {
  if (!host_) return;
  UINT vk = QtKeyToVirtualKey(e->key());
  MSG m{host_->GetHostHwnd(), WM_KEYDOWN, vk, 1, 0, {0, 0}};
  if (host_->PreTranslateMessage(&m)) return;
  UINT mods = KeyModifierFlags(e->modifiers());
  if (!host_->OnKeyAccelerator(nullptr, vk, mods)) e->ignore();
}

void SHostWidget::leaveEvent(QEvent*) {
  if (!host_) return;
  host_->OnMouseLeftHost();
  host_->SendMessage(WM_MOUSELEAVE);
}

void SHostWidget::RouteCaptured(QMouseEvent* e, UINT msg) {
  // Without the capture, or while routing, an event reaches this widget only because a control
  // ignored it: it goes no further.
  if (QWidget::mouseGrabber() != this || routing_) {
    e->ignore();
    return;
  }
  const QPoint at = e->position().toPoint();
  QWidget* child = rect().contains(at) ? childAt(at) : nullptr;
  if (child) {
    QMouseEvent forwarded(e->type(), child->mapFrom(this, e->position()), e->globalPosition(), e->button(),
                          e->buttons(), e->modifiers());
    routing_ = true;
    QCoreApplication::sendEvent(child, &forwarded);
    routing_ = false;
    return;
  }
  if (host_ && msg) host_->SendMessage(msg, MouseKeyFlags(e->modifiers(), e->buttons()), MAKELPARAM(at.x(), at.y()));
}

void SHostWidget::mousePressEvent(QMouseEvent* e) {
  // Qt's rule for pop-ups: a press outside one (its grab brings it every press) closes it.
  if (windowType() == Qt::Popup && !rect().contains(e->position().toPoint())) {
    QWidget::mousePressEvent(e);
    return;
  }
  RouteCaptured(e, 0);
}

void SHostWidget::mouseReleaseEvent(QMouseEvent* e) {
  const UINT msg = e->button() == Qt::LeftButton ? WM_LBUTTONUP : e->button() == Qt::RightButton ? WM_RBUTTONUP : 0;
  RouteCaptured(e, msg);
}

void SHostWidget::mouseMoveEvent(QMouseEvent* e) { RouteCaptured(e, WM_MOUSEMOVE); }

}  // namespace SOUI
