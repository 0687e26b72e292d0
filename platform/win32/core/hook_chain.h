#pragma once
// Internal: runs the hooks of the current thread.
#include <vector>

#include "platform/win32/core/hooks.h"

namespace win32_core {

struct LowLevelInput;

// The WH_CALLWNDPROC hooks for one sent message.
void RunCallWndProcHooks(const CWPSTRUCT& call, bool sentByThisThread);
// The low-level hooks of the input's kind, newest first (each passes on with CallNextHookEx).
void RunLowLevelHooks(const LowLevelInput& input);
// The threads that have a hook of this type.
std::vector<DWORD> ThreadsWithHook(int type);

}  // namespace win32_core
