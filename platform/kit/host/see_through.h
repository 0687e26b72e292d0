#pragma once
// What a translucent host shows of itself on X11. With a compositing manager (an owner of
// _NET_WM_CM_S<screen>) the window keeps its ARGB visual, is blended pixel by pixel and takes
// the mouse only where its pixels are not fully clear, as a layered window does. Without one the
// X server would show the clear pixels as black: the window is cut (X Shape bounding region) to
// the pixels painted at least half opaque, shown unblended, and takes the mouse there only.
// A window the mouse passes through (WS_EX_LAYERED with WS_EX_TRANSPARENT) takes input nowhere.
// The shape follows every paint, and every start or end of a compositing manager.
//
// Without a compositing manager the faint pixels (alpha below half) of a window cannot be shown,
// yet a layered window would take the mouse there: an input-only X window of the same rectangle,
// shaped to them and stacked just below the window, catches the pointer there and its presses,
// releases and motions are handed to the window as its own. The catcher leaves out the program's
// other shown windows that stay on top (tool bars, a floating bar): they take their own clicks,
// wherever a window manager stacks them. One the mouse passes through (the keystroke display)
// takes none, and the catcher keeps its place.
//
// Threading: user-interface thread only.
#include <QImage>
#include <QObject>
#include <QRegion>

#include <cstdint>

class QWidget;

namespace SOUI {

// Whether a compositing manager runs on the screen the program's windows are on.
bool IsCompositorRunning();

// The pixels of an image whose alpha is at least `minAlpha`, as rectangles.
QRegion OpaquePixels(const QImage& image, int minAlpha);

class SeeThroughShape : public QObject {
 public:
  explicit SeeThroughShape(QWidget* top);
  ~SeeThroughShape() override;

  // Shapes the window from what it paints now.
  void Update();
  // The window was cut to `region` ahead of its next picture (Qt's mask, which cuts the picture
  // only): it takes the mouse there too until that picture shapes it again.
  void TakeMouseWhereCut(const QRegion& region);
  // Another top-level window that stays on top was shown, hidden, moved or resized.
  void OtherWindowChanged(const QWidget* window);
  // The input-only window under it (0 when there is none).
  uint32_t InputCatcher() const { return catcher_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ScheduleUpdate();
  // The window's picture as it is on the screen now.
  QImage Picture() const;
  // Maps the catcher over the window's rectangle, just below it, taking the mouse on `region`.
  void ShowCatcher(const QRegion& region);
  void HideCatcher();

  QWidget* top_;
  bool pending_ = false;
  // Whether the toolkit has painted all of the window in its backing store since it was last
  // shown or resized.
  bool paintedWhole_ = false;
  uint32_t catcher_ = 0;
  bool catcherMapped_ = false;
};

}  // namespace SOUI
