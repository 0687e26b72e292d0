#pragma once
// The top-level windows an owner holds above itself (Qt's transient children). A window manager
// keeps them above their owner once the X server knows the owner (WM_TRANSIENT_FOR); without one
// nothing does, so the kit raises them after each raise of their owner. A disabled owner is
// waiting for one of them (its modal): a click on the owner brings that one to the front.
//
// Threading: user-interface thread only.
class QWidget;

namespace SOUI {

// Raises the shown windows owned by `owner`, and theirs in turn.
void RaiseWindowsOwnedBy(QWidget* owner);
// Raises and activates the shown, enabled window owned by a disabled `owner` (the deepest one
// when that is disabled too, as the owner of a nested modal), a modal dialog before any other
// owned window (the main window's preview, say); whether there was one.
bool BringModalOfOwnerForward(QWidget* owner);
// Marks a window as a modal dialog while its loop runs.
void MarkModal(QWidget* dialog, bool modal);
// Whether a top-level window of the program stays on top and takes its own clicks (a recorded
// region's frame, the floating bar, the countdown); the keystroke display, which the mouse passes
// through, does not count.
bool StaysOnTopAndTakesClicks(const QWidget& window);
// Whether one of the program's shown top-level windows but `except` does.
bool OwnTopmostWindowShown(const QWidget* except);

}  // namespace SOUI
