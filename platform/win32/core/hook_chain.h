#pragma once
// Internal: runs the WH_CALLWNDPROC hooks of the current thread for one sent message.
#include "platform/win32/core/hooks.h"

namespace win32_core {
void RunCallWndProcHooks(const CWPSTRUCT& call, bool sentByThisThread);
}
