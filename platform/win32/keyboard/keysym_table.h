#pragma once
// The one table between X keysyms and virtual-key codes. A key's virtual key is named by the
// keysym it makes unshifted (the first keysym of its keycode; for a keypad key with NumLock on,
// the keypad keysym it makes then). A virtual key may stand for several keysyms (Enter is the
// main and the keypad Enter, Home also the keypad's Home); a keysym names one virtual key, the
// left or right form for the modifier keys, as a low-level hook reports them.
//
// Threading: pure functions.
#include <cstdint>
#include <vector>

#include "platform/win32/core/types.h"

using KeySymValue = std::uint32_t;

// Every keysym that makes this virtual key; empty for a code no key makes.
std::vector<KeySymValue> KeySymsOfVirtualKey(UINT vk);
// The virtual key of a keysym; 0 when none.
UINT VirtualKeyOfKeySym(KeySymValue keysym);
