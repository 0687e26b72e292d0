#pragma once
// One global hotkey as the settings keep it: the key and modifiers the user chose, the text shown
// for it, and whether the system took it. In "setting.ini" the key and modifiers share one number:
// virtual key x 65536 + modifiers.
//
// Threading: plain values; owned by the settings, user-interface thread.
#include <cstdint>
#include <string>

using HotkeyId = std::uint16_t;

// The modifier flags the hotkey registration takes.
inline constexpr std::uint16_t kHotkeyModAlt = 1;
inline constexpr std::uint16_t kHotkeyModCtrl = 2;
inline constexpr std::uint16_t kHotkeyModShift = 4;
inline constexpr std::uint16_t kHotkeyModWin = 8;

// Registration status.
inline constexpr int kHotkeyRegistered = 0;
inline constexpr int kHotkeyRefused = -1;
inline constexpr int kHotkeyNotRegistered = 100;

struct HotkeyItem {
  int status = kHotkeyNotRegistered;
  HotkeyId id = 0;
  std::uint16_t modifiers = 0;
  std::uint16_t virtualKey = 0;
  std::wstring description;
};

// The stored number of a key and its modifiers, and back.
inline std::uint32_t PackHotkeyKey(std::uint16_t virtualKey, std::uint16_t modifiers) {
  return (static_cast<std::uint32_t>(virtualKey) << 16) | modifiers;
}
inline std::uint16_t HotkeyModifiersOf(std::uint32_t packed) { return static_cast<std::uint16_t>(packed & 0xFFFFu); }
inline std::uint16_t HotkeyVirtualKeyOf(std::uint32_t packed) { return static_cast<std::uint16_t>(packed >> 16); }
