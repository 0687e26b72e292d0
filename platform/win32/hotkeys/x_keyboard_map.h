#pragma once
// The X server's keyboard mapping as the hotkey grabs need it: which keycodes make a virtual key,
// and which modifier mask NumLock sets.
//
// Threading: a read map is a plain value.
#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

#include "platform/win32/core/types.h"

class XKeyboardMap {
 public:
  // The server's current mapping; an empty map (no keys, no NumLock) when it cannot be read.
  static XKeyboardMap Read(xcb_connection_t* conn);

  // The keycodes whose key makes `vk` (keysym_table.h says which keysym of a key counts).
  std::vector<xcb_keycode_t> KeycodesOf(UINT vk) const;
  // 0 when no modifier carries NumLock.
  std::uint16_t NumLockMask() const { return numLockMask_; }

 private:
  std::uint32_t KeySymAt(unsigned keycodeIndex, unsigned column) const;

  xcb_keycode_t minKeycode_ = 0;
  unsigned perKeycode_ = 0;
  std::vector<xcb_keysym_t> keysyms_;
  std::uint16_t numLockMask_ = 0;
};
