#pragma once
// Carries out the show commands and activations that another process of ours sends to one of
// this process's host windows (platform/win32/process/window_commands.h), as this window's own
// ShowWindow and SetForegroundWindow, so the kit knows what shows; and the same commands given to
// this process's own windows (RunOwnWindowCommand, the runner the application installs).
//
// Threading: user-interface thread (Qt calls the filter there; the runner refuses other threads).
#include <QAbstractNativeEventFilter>

#include <cstdint>

#include "platform/win32/core/types.h"

namespace SOUI {

class WindowCommandFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};

bool RunOwnWindowCommand(HWND hwnd, std::uint32_t command);

}  // namespace SOUI
