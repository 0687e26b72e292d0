#pragma once
// The Qt widget behind one kit window: it turns Qt's input, focus, timer and paint events into
// the window's messages.
//
// Threading: user-interface thread only.
#include <QWidget>

namespace SOUI {

class SWindow;

class SWindowWidget : public QWidget {
 public:
  explicit SWindowWidget(SWindow* owner);
  SWindow* Owner() const { return owner_; }

 protected:
  // Every event counts as a running handler of the owner (see SWindow::HandlerScope).
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void timerEvent(QTimerEvent* e) override;
  bool focusNextPrevChild(bool next) override;

 private:
  SWindow* owner_;
};

}  // namespace SOUI
