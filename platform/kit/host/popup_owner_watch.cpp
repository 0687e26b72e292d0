#include "platform/kit/host/popup_owner_watch.h"

#include <QEvent>

#include <utility>

namespace SOUI {

PopupOwnerWatch::PopupOwnerWatch(QWidget* owner, std::function<void()> end) : owner_(owner), end_(std::move(end)) {
  if (owner_) owner_->installEventFilter(this);
}

PopupOwnerWatch::~PopupOwnerWatch() {
  if (owner_) owner_->removeEventFilter(this);
}

bool PopupOwnerWatch::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
      if (end_) std::exchange(end_, nullptr)();
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace SOUI
