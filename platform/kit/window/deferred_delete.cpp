#include "platform/kit/window/deferred_delete.h"

#include <QObject>
#include <QWidget>

#include "platform/kit/window/SWindow.h"

namespace SOUI {
namespace {

// Qt deletes it when control returns to the loop level it was scheduled at, never inside a
// nested loop that a handler still on the stack opened.
class DeferredDelete : public QObject {
 public:
  DeferredDelete(SWindow* window, QWidget* widget) : window_(window), widget_(widget) {}
  ~DeferredDelete() override {
    delete window_;
    delete widget_;
  }

 private:
  SWindow* window_;
  QWidget* widget_;
};

}  // namespace

void DeleteWindowLater(SWindow* window, QWidget* widget) { (new DeferredDelete(window, widget))->deleteLater(); }

}  // namespace SOUI
