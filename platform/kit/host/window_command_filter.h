#pragma once
// Carries out the show commands and activations that reach one of this process's host windows
// through the window functions (platform/win32/process/window_commands.h), from another process
// of ours or from this one, as this window's own ShowWindow and SetForegroundWindow, so the kit
// knows what shows and draws it.
//
// Threading: the filter on the user-interface thread (Qt calls it there); the carrier on any
// thread (from another thread the command runs later on the user-interface thread).
#include <QAbstractNativeEventFilter>

#include <cstdint>

#include "platform/win32/core/types.h"

namespace SOUI {

// The carrier of this process's own windows' commands; false when hwnd names no host window.
bool CarryOutOwnWindowCommand(HWND hwnd, std::uint32_t command);

class WindowCommandFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};

}  // namespace SOUI
