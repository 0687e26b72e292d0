#pragma once
// Drop targets of single kit windows, registered with the window's host: while registered, drags
// over the window reach the target. Registering again replaces the window's target; the
// registration ends with the window.
//
// Threading: user-interface thread.
#include "platform/kit/dragdrop/IDropTarget.h"
#include "platform/kit/window/SWindow.h"

namespace SOUI {

// False for a null window or target, or a window without a host; the target must outlive the
// registration.
bool RegisterSwndDropTarget(SWindow* swnd, IDropTarget* target);
void RevokeSwndDropTarget(SWindow* swnd);
// The target registered for the window, null for none.
IDropTarget* GetSwndDropTarget(const SWindow* swnd);

}  // namespace SOUI
