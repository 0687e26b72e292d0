#pragma once
// Deleting a destroyed window tree once nothing runs in it: a window destroyed by code that runs
// inside one of its own handlers (a click on a close button, or a handler that opened a modal
// loop meanwhile) must outlive that handler. A tree is deleted from the event loop, at the first
// turn after the last handler of its windows returned (see SWindow::HandlerScope).
//
// Threading: user-interface thread.
class QWidget;

namespace SOUI {

class SWindow;

// Deletes the detached window (and then `widget`, when given) from the event loop once no
// handler of the window or of its descendants is running.
void DeleteWindowLater(SWindow* window, QWidget* widget = nullptr);
// Asks the event loop to delete the waiting trees that are idle now.
void DeleteWaitingWindowsSoon();
// Deletes the waiting trees that are idle now (at the end of the application, when no event
// loop will run again); busy ones keep waiting.
void DeleteWaitingWindows();

}  // namespace SOUI
