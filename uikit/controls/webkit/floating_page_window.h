#pragma once
// A frameless top-level window that holds a page over a widget's place on the screen, for pages
// that must stay out of the widget's own window: Qt composes a window holding a web view on the
// GPU, and such a window that also holds native windows (a live preview's) is drawn by nobody.
//
// The window covers an area of the widget, given in the widget's coordinates, and follows it:
// moves and resizes of the widget, of its parents and of its top-level window. It shows while the
// widget shows and its top-level is not minimised, and hides otherwise (the top-level hidden,
// another page of it shown). It is transient for the widget's top-level, so a window manager keeps
// it above its owner; without one, it is raised again whenever its owner is shown or raised.
// What the window holds when this goes is deleted with it: a page to keep is taken out first.
//
// Threading: user-interface thread only.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

namespace SOUI {

class FloatingPageWindow : public QObject {
 public:
  explicit FloatingPageWindow(QWidget* anchor);
  ~FloatingPageWindow() override;
  FloatingPageWindow(const FloatingPageWindow&) = delete;
  FloatingPageWindow& operator=(const FloatingPageWindow&) = delete;

  // The top-level window the page goes into.
  QWidget* Surface() const { return window_.get(); }
  void SetArea(const QRect& area);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The anchor and every parent up to its top-level: a move of any of them moves the area.
  void WatchAncestors();
  // Changes are applied once the event that told them is done: a window being shown is mapped
  // only after its children heard of it, and the page must be mapped after its owner.
  void FollowSoon() { follow_.start(); }
  void Follow();
  bool AnchorShows() const;

  QPointer<QWidget> anchor_;
  std::unique_ptr<QWidget> window_;
  QRect area_;
  QTimer follow_;
  bool raiseWanted_ = false;
  std::vector<QPointer<QWidget>> watched_;
};

}  // namespace SOUI
