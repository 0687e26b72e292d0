#pragma once
// A soft shadow under a popup window where a compositing manager blends windows: a translucent
// window of its own behind the popup, larger by the blur on every side and a little lower, that
// takes no input and is never activated, with the popup's own rectangle left clear. It shows,
// moves, resizes and hides with the popup, stacked just below it. Without a compositing manager
// its faint pixels would show black: none is made then, and one made already is cut away should
// the compositing manager leave while it shows (see see_through.h).
//
// Threading: user-interface thread only.
#include <QRect>
#include <QWidget>

#include <memory>

namespace SOUI {

class SeeThroughShape;

inline constexpr int kPopupShadowBlur = 8;    // the band the shadow fades out over
inline constexpr int kPopupShadowOffset = 2;  // how far below the popup the shadow falls

class PopupShadow : public QWidget {
 public:
  // A shadow following `popup` from its next show on, when a compositing manager runs now; null
  // otherwise.
  static std::unique_ptr<PopupShadow> Under(QWidget* popup);
  ~PopupShadow() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  explicit PopupShadow(QWidget* popup);
  void FollowPopup();
  void StackBelowPopup();
  // Where the popup lies in this window's coordinates.
  QRect PopupRect() const;

  QWidget* popup_;
  std::unique_ptr<SeeThroughShape> seeThrough_;
};

}  // namespace SOUI
