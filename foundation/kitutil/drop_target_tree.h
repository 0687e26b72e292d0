#pragma once
// One drop target for a whole window subtree.
//
// Threading: user-interface thread.
#include "platform/kit/dragdrop/drop_registration.h"

// Registers the target with the window's host for every window of the subtree: the children
// first (each with its own subtree, in child order), then the window itself. A null window or
// target registers nothing.
void RegisterDropTargetTree(SOUI::SWindow* window, SOUI::IDropTarget* target);
