#pragma once
// The top-level Qt widget of a host window: turns Qt's window events into the host's window
// messages (size, move, show, close) and takes the keys no control took.
//
// Threading: user-interface thread only.
#include <QWidget>

namespace SOUI {

class SHostWnd;

class SHostWidget : public QWidget {
 public:
  explicit SHostWidget(SHostWnd* host);
  // The host is gone; the widget waits for its deletion and passes nothing on.
  void Detach() { host_ = nullptr; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // WM_SIZE with the window's state as its kind.
  void SendSize();

  SHostWnd* host_;
};

}  // namespace SOUI
