#pragma once
// The top-level Qt widget of a host window: turns Qt's window events into the host's window
// messages (size, move, position changed, show, close, the mouse leaving) and takes the keys no
// control took. While it holds the mouse capture every mouse event comes to it: those over a
// control go on to that control, the others become the host's mouse messages (client
// coordinates).
//
// Threading: user-interface thread only.
#include <QWidget>

#include "platform/kit/core/kit_types.h"

namespace SOUI {

class SHostWnd;

class SHostWidget : public QWidget {
 public:
  explicit SHostWidget(SHostWnd* host);
  // The host is gone; the widget waits for its deletion and passes nothing on.
  void Detach() { host_ = nullptr; }

 protected:
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // WM_SIZE with the window's state as its kind.
  void SendSize();
  // WM_WINDOWPOSCHANGED with the window's place, after each move or resize: the message other
  // code subclasses a host for when it follows that window.
  void SendPosChanged();
  // Hands a captured mouse event to the control under the pointer; without one (outside the
  // window) the host gets `msg` (0: nothing).
  void RouteCaptured(QMouseEvent* e, UINT msg);

  SHostWnd* host_;
  bool routing_ = false;
};

}  // namespace SOUI
