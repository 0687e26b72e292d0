#pragma once
// Showing and activating a host window of ours. Mapped or activated behind its window kit's back,
// a window stays hidden to the kit, which then never draws it (and would, say, show it again
// where it should hide it). Another process's windows are marked on the X server, and their show
// commands and activation travel as a client message that their own kit carries out; this
// process's own windows go to the carrier the kit installs.
// Threading: any thread.
#include <cstdint>
#include <optional>

#include "platform/win32/core/types.h"

// The client message's type; its first value is a show command (SW_*) or kActivateCommand.
inline constexpr char kWindowCommandMessage[] = "_VELMARIS_WINDOW_COMMAND";
inline constexpr std::uint32_t kActivateCommand = 0x10000;

// Marks an X window of this process as one that takes window commands.
void MarkTakesWindowCommands(std::uint32_t xWindow);
// Hands the command to the kit when hwnd is a window of this process, or sends it when hwnd is
// another process's window that takes them; false otherwise.
bool SendWindowCommand(HWND hwnd, std::uint32_t command);
// What carries out a command for a window of this process; false when it names none.
using OwnWindowCommandCarrier = bool (*)(HWND hwnd, std::uint32_t command);
// Installs the carrier (null removes it).
void SetOwnWindowCommandCarrier(OwnWindowCommandCarrier carrier);
// The command a client message carries, when it is a window command (the message's type atom and
// its first value, from the receiving kit's own connection).
std::optional<std::uint32_t> WindowCommandOf(std::uint32_t messageType, std::uint32_t firstValue);
