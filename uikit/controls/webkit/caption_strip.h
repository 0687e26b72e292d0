#pragma once
// The strip at the top of a web-view control that moves the host window: a left press there
// reaches the page first (a page may react to it), then the host moves with the pointer until
// the button is let go. Presses lower down reach the page alone.
//
// Threading: user-interface thread only.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "uikit/controls/webkit/SWkeWebkit.h"

namespace SOUI {

class SWkeWebkit::CaptionStrip : public QObject {
 public:
  explicit CaptionStrip(SWkeWebkit* control) : control_(control) {}
  // Follows the presses on the page's input widget (it appears with the first page).
  void Watch(QWidget* input);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SWkeWebkit* control_;
  QPointer<QWidget> watched_;
};

}  // namespace SOUI
