#pragma once
// A hotkey as the program shows it beside a command (tooltips of the record bar and the floating
// bar): as the hotkey fields write it ("Ctrl+R"), whatever spelling the settings store ("ctrl + R").
// Stateless; any thread may call it.
#include <string>

// No spaces, each "+"-separated part capitalised.
std::wstring HotkeyTipText(const std::wstring& description);
