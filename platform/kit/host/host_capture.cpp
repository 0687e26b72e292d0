#include "platform/kit/host/host_capture.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace SOUI {
namespace {

// Takes the grab again when the window is first exposed, if the widget is still meant to hold it.
class GrabWhenExposed : public QObject {
 public:
  explicit GrabWhenExposed(QWidget* widget) : QObject(widget->windowHandle()), widget_(widget) {}

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Expose && widget_ && widget_->windowHandle()->isExposed()) {
      // Over the grab the widget may already hold: QWidget::grabMouse would let go of it first,
      // and a click the server took in between would reach another window.
      if (QWidget::mouseGrabber() == widget_) widget_->windowHandle()->setMouseGrabEnabled(true);
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QWidget> widget_;
};

}  // namespace

void GrabHostPointer(QWidget* widget) {
  if (!widget) return;
  widget->grabMouse();
  QWindow* window = widget->windowHandle();
  if (window && !window->isExposed()) window->installEventFilter(new GrabWhenExposed(widget));
}

bool HostHoldsPointer(const QWidget* widget) { return widget && QWidget::mouseGrabber() == widget; }

void ReleaseHostPointer(QWidget* widget) {
  if (widget) widget->releaseMouse();
}

}  // namespace SOUI
