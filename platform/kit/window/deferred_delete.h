#pragma once
// Deleting a window tree when control is back in the event loop: a window destroyed by code that
// runs inside one of its own handlers (a click on a close button) must outlive that handler.
//
// Threading: user-interface thread.
class QWidget;

namespace SOUI {

class SWindow;

// Deletes the detached window (and then `widget`, when given) once the event loop that is
// running now, or an outer one, takes over again.
void DeleteWindowLater(SWindow* window, QWidget* widget = nullptr);

}  // namespace SOUI
