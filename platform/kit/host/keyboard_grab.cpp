#include "platform/kit/host/keyboard_grab.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>

#include "platform/kit/host/qt_connection.h"

namespace SOUI {
namespace {

constexpr int kRetryMs = 25;

}  // namespace

KeyboardGrab::KeyboardGrab(QWidget* top) : top_(top) {
  retry_.setInterval(kRetryMs);
  connect(&retry_, &QTimer::timeout, this, [this] { TryGrab(); });
  top_->installEventFilter(this);
  if (top_->isVisible()) TryGrab();
}

KeyboardGrab::~KeyboardGrab() {
  top_->removeEventFilter(this);
  Release();
}

bool KeyboardGrab::eventFilter(QObject* watched, QEvent* event) {
  if (watched != top_) return false;
  if (event->type() == QEvent::Show) {
    TryGrab();
  } else if (event->type() == QEvent::Hide) {
    Release();
  }
  return false;
}

void KeyboardGrab::TryGrab() {
  xcb_connection_t* c = QtConnection();
  if (!c || held_ || !top_->isVisible()) {
    retry_.stop();
    return;
  }
  const auto window = static_cast<xcb_window_t>(top_->winId());
  xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
      c, xcb_grab_keyboard(c, 0, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
  held_ = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
  std::free(reply);
  if (held_) {
    retry_.stop();
    top_->activateWindow();
  } else if (!retry_.isActive()) {
    retry_.start();
  }
}

void KeyboardGrab::Release() {
  retry_.stop();
  if (!held_) return;
  held_ = false;
  if (xcb_connection_t* c = QtConnection()) {
    xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    xcb_flush(c);
  }
}

}  // namespace SOUI
