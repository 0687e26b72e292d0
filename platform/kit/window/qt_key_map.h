#pragma once
// Qt keys as Win32 virtual-key codes, and the modifier keys as MK_ flags.
//
// Threading: pure functions.
#include <Qt>

#include "platform/win32/core/types.h"

namespace SOUI {

// The Alt key in accelerator modifiers (beside MK_CONTROL and MK_SHIFT).
inline constexpr UINT kModAlt = 0x0100;

UINT QtKeyToVirtualKey(int qtKey);
// MK_CONTROL, MK_SHIFT and kModAlt of the keyboard modifiers.
UINT KeyModifierFlags(Qt::KeyboardModifiers modifiers);
// The MK_ flags of the keyboard modifiers and mouse buttons.
UINT_PTR MouseKeyFlags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

}  // namespace SOUI
