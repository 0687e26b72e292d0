#pragma once
// Holds the engine's network thread of this process still for a while, as a loaded machine may,
// while the rest of the process goes on.

namespace web_test {

// Given to a second process: how many milliseconds its engine's network thread stands still from
// just before the engine ends.
inline constexpr char kLateNetworkVariable[] = "VELMARIS_WEBVIEW_LATE_NETWORK_MS";

// Returns once the thread stands still; false when it could not be held (then nothing is held).
bool HoldNetworkThread(int ms);

}  // namespace web_test
