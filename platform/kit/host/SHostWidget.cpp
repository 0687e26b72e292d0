#include "platform/kit/host/SHostWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/window/qt_key_map.h"

namespace SOUI {

SHostWidget::SHostWidget(SHostWnd* host) : host_(host) {}

void SHostWidget::SendSize() {
  if (!host_) return;
  const WPARAM kind = isMaximized() ? SIZE_MAXIMIZED : isMinimized() ? SIZE_MINIMIZED : SIZE_RESTORED;
  host_->SendMessage(WM_SIZE, kind, MAKELPARAM(width(), height()));
}

void SHostWidget::resizeEvent(QResizeEvent*) { SendSize(); }

void SHostWidget::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Maximising may keep the size (a window already as large as the screen): the state still counts.
  if (e->type() == QEvent::WindowStateChange) SendSize();
}

void SHostWidget::moveEvent(QMoveEvent*) {
  if (host_) host_->SendMessage(WM_MOVE, 0, MAKELPARAM(x(), y()));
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
  if (host_) host_->OnMouseLeftHost();
}

}  // namespace SOUI
