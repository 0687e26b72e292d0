#include "platform/win32/hotkeys/x_keyboard_map.h"

#include <X11/keysym.h>

#include <algorithm>

#include "platform/win32/keyboard/keysym_table.h"
#include "platform/win32/process/x_connection.h"

namespace {

bool IsKeypadKeySym(std::uint32_t keysym) { return keysym >= XK_KP_Space && keysym <= XK_KP_Equal; }

}  // namespace

XKeyboardMap XKeyboardMap::Read(xcb_connection_t* conn) {
  XKeyboardMap map;
  const xcb_setup_t* setup = xcb_get_setup(conn);
  const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  XReply mapping(xcb_get_keyboard_mapping_reply(
      conn, xcb_get_keyboard_mapping(conn, setup->min_keycode, count), nullptr));
  if (!mapping.reply) return map;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.reply);
  map.minKeycode_ = setup->min_keycode;
  map.perKeycode_ = mapping.reply->keysyms_per_keycode;
  map.keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(mapping.reply));

  XReply modifiers(xcb_get_modifier_mapping_reply(conn, xcb_get_modifier_mapping(conn), nullptr));
  if (!modifiers.reply) return map;
  const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers.reply);
  const unsigned perModifier = modifiers.reply->keycodes_per_modifier;
  for (unsigned modifier = 0; modifier < 8; ++modifier) {
    for (unsigned i = 0; i < perModifier; ++i) {
      const xcb_keycode_t code = codes[modifier * perModifier + i];
      if (code < map.minKeycode_) continue;
      for (unsigned column = 0; column < map.perKeycode_; ++column)
        if (map.KeySymAt(code - map.minKeycode_, column) == XK_Num_Lock)
          map.numLockMask_ = static_cast<std::uint16_t>(1u << modifier);
    }
  }
  return map;
}

std::uint32_t XKeyboardMap::KeySymAt(unsigned keycodeIndex, unsigned column) const {
  const std::size_t at = static_cast<std::size_t>(keycodeIndex) * perKeycode_ + column;
  return column < perKeycode_ && at < keysyms_.size() ? keysyms_[at] : 0;
}

std::vector<xcb_keycode_t> XKeyboardMap::KeycodesOf(UINT vk) const {
  const std::vector<KeySymValue> wanted = KeySymsOfVirtualKey(vk);
  const auto isWanted = [&](std::uint32_t keysym) {
    return keysym != 0 && std::find(wanted.begin(), wanted.end(), keysym) != wanted.end();
  };
  std::vector<xcb_keycode_t> codes;
  if (perKeycode_ == 0) return codes;
  const unsigned keys = static_cast<unsigned>(keysyms_.size() / perKeycode_);
  for (unsigned index = 0; index < keys; ++index) {
    const std::uint32_t shifted = KeySymAt(index, 1);
    if (isWanted(KeySymAt(index, 0)) || (IsKeypadKeySym(shifted) && isWanted(shifted)))
      codes.push_back(static_cast<xcb_keycode_t>(minKeycode_ + index));
  }
  return codes;
}
