#pragma once
// Holds the X keyboard grab for a window that no window manager gives the focus (one that
// bypasses it): while the window shows, every key goes to it, so Esc, Enter and typing reach it.
// A window not mapped yet cannot take the grab, nor can any window while another holds one (a
// closing drop-down of ours, another program's menu): it is tried again while the window shows.
// The grab ends when the window hides or the holder goes.
//
// Threading: user-interface thread only.
#include <QObject>
#include <QTimer>

class QWidget;

namespace SOUI {

class KeyboardGrab : public QObject {
 public:
  explicit KeyboardGrab(QWidget* top);
  ~KeyboardGrab() override;

  bool IsHeld() const { return held_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TryGrab();
  void Release();

  QWidget* top_;
  QTimer retry_;
  bool held_ = false;
};

}  // namespace SOUI
