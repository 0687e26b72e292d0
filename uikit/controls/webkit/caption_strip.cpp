#include "uikit/controls/webkit/caption_strip.h"

#include <QMouseEvent>
#include <QTimer>

#include "platform/win32/core/windows.h"

namespace SOUI {
namespace {
// WM_SYSCOMMAND's move by the caption.
constexpr WPARAM kMoveByCaption = 0xF012;
}  // namespace

void SWkeWebkit::CaptionStrip::Watch(QWidget* input) {
  if (!input || input == watched_) return;
  if (watched_) watched_->removeEventFilter(this);
  watched_ = input;
  input->installEventFilter(this);
}

bool SWkeWebkit::CaptionStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched != watched_ || event->type() != QEvent::MouseButtonPress) return false;
  auto* press = static_cast<QMouseEvent*>(event);
  if (press->button() != Qt::LeftButton) return false;
  const int stripHeight = control_->captionHeight_.toPixelSize(control_->GetScale());
  if (press->position().y() >= stripHeight) return false;
  // Once the page has had the press.
  QTimer::singleShot(0, this, [this] {
    if (HWND host = control_->GetHostHwnd()) SendMessageW(host, WM_SYSCOMMAND, kMoveByCaption, 0);
  });
  return false;
}

}  // namespace SOUI
