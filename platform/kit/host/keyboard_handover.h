#pragma once
// The keyboard handed from a window of ours to another as the first one closes. Asked of the
// window manager, the move waits for it to run, and on a busy machine a key pressed after the
// window went and before the manager did goes to no window: the X focus is moved here directly,
// in the order of the requests that follow (the closing window's unmap among them).
//
// Threading: user-interface thread only.
class QWidget;

namespace SOUI {

// Gives `heir` the X input focus when `holder` has it now (nothing when the person's keyboard is
// with another window or program). Nothing is moved to an `heir` that is hidden or minimised.
// Making `heir` the active window is still the window manager's, asked by the caller.
void HandKeyboardOver(const QWidget* holder, QWidget* heir);

}  // namespace SOUI
