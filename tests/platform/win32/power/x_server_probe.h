#pragma once
// Asks the X server (over a connection of its own) what it holds for this process.
#include <optional>

// True when a client connection of this process holds a screen-saver suspension.
bool ProcessSuspendsScreenSaver();
// Whether DPMS is enabled; nothing when the server has no DPMS.
std::optional<bool> DpmsEnabled();
// Switches DPMS on or off (when the server has it).
void SetDpmsEnabled(bool enabled);
