#pragma once
// Ends a pop-up (a menu, a drop-down list) when its owner window leaves where the pop-up hangs
// from it: the owner moves, is resized, maximised, minimised or hidden. The pointer grab of a
// pop-up closes it on a click outside; these changes come without a click (a hotkey, the window
// manager, a program), and would leave the pop-up floating where the owner was.
//
// Threading: user-interface thread only.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace SOUI {

class PopupOwnerWatch : public QObject {
 public:
  // Watches `owner` (null watches nothing) until destroyed; `end` runs at most once.
  PopupOwnerWatch(QWidget* owner, std::function<void()> end);
  ~PopupOwnerWatch() override;
  PopupOwnerWatch(const PopupOwnerWatch&) = delete;
  PopupOwnerWatch& operator=(const PopupOwnerWatch&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> owner_;
  std::function<void()> end_;
};

}  // namespace SOUI
