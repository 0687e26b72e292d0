#include "uikit/controls/webkit/floating_page_window.h"

#include <QEvent>
#include <QWindow>
#include <utility>

namespace SOUI {

FloatingPageWindow::FloatingPageWindow(QWidget* anchor)
    : anchor_(anchor), window_(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint)) {
  // Showing the page leaves the keyboard with its owner.
  window_->setAttribute(Qt::WA_ShowWithoutActivating);
  follow_.setSingleShot(true);
  follow_.setInterval(0);
  connect(&follow_, &QTimer::timeout, this, &FloatingPageWindow::Follow);
  WatchAncestors();
  FollowSoon();
}

FloatingPageWindow::~FloatingPageWindow() {
  for (const QPointer<QWidget>& widget : watched_)
    if (widget) widget->removeEventFilter(this);
}

void FloatingPageWindow::SetArea(const QRect& area) {
  area_ = area;
  window_->resize(area.size());
  FollowSoon();
}

void FloatingPageWindow::WatchAncestors() {
  for (const QPointer<QWidget>& widget : watched_)
    if (widget) widget->removeEventFilter(this);
  watched_.clear();
  for (QWidget* widget = anchor_; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    widget->installEventFilter(this);
    watched_.emplace_back(widget);
  }
}

bool FloatingPageWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ParentChange:
      WatchAncestors();
      FollowSoon();
      break;
    case QEvent::Show:
    case QEvent::ZOrderChange:
      if (anchor_ && watched == anchor_->window()) raiseWanted_ = true;
      FollowSoon();
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
      FollowSoon();
      break;
    default:
      break;
  }
  return false;
}

bool FloatingPageWindow::AnchorShows() const {
  if (!anchor_ || !anchor_->isVisible() || area_.isEmpty()) return false;
  const QWidget* owner = anchor_->window();
  return !owner->isMinimized() && owner->windowHandle();
}

void FloatingPageWindow::Follow() {
  const bool raise = std::exchange(raiseWanted_, false);
  if (!AnchorShows()) {
    window_->hide();
    return;
  }
  window_->setGeometry(QRect(anchor_->mapToGlobal(area_.topLeft()), area_.size()));
  window_->winId();  // the owner is named to the native window
  window_->windowHandle()->setTransientParent(anchor_->window()->windowHandle());
  // A window shown is mapped above all others.
  if (!window_->isVisible()) window_->show();
  else if (raise) window_->raise();
}

}  // namespace SOUI
