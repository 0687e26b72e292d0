#pragma once
// Showing and activating a host window of another process of ours. Mapped or activated from
// outside, that process's window kit would not know its window shows (and would, say, show it
// again where it should hide it); so such windows are marked on the X server, and their show
// commands and activation travel as a client message that their own kit carries out.
// Windows of this process are shown and activated through their kit in the same way, once the kit
// set its runner.
// Threading: any thread.
#include <cstdint>
#include <optional>

#include "platform/win32/core/types.h"

// The client message's type; its first value is a show command (SW_*) or kActivateCommand.
inline constexpr char kWindowCommandMessage[] = "_VELMARIS_WINDOW_COMMAND";
inline constexpr std::uint32_t kActivateCommand = 0x10000;

// Marks an X window of this process as one that takes window commands.
void MarkTakesWindowCommands(std::uint32_t xWindow);
// Carries a command out on a window of this process through its kit; false when it cannot (not a
// host window of the kit, or not called on the user-interface thread).
using OwnWindowCommandRunner = bool (*)(HWND hwnd, std::uint32_t command);
void SetOwnWindowCommandRunner(OwnWindowCommandRunner runner);
// Has the command carried out when hwnd is another process's window that takes them, or a window
// of this process whose kit runs it; false otherwise.
bool SendWindowCommand(HWND hwnd, std::uint32_t command);
// The command a client message carries, when it is a window command (the message's type atom and
// its first value, from the receiving kit's own connection).
std::optional<std::uint32_t> WindowCommandOf(std::uint32_t messageType, std::uint32_t firstValue);
