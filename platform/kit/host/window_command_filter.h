#pragma once
// Carries out the show commands and activations that another process of ours sends to one of
// this process's host windows (platform/win32/process/window_commands.h), as this window's own
// ShowWindow and SetForegroundWindow, so the kit knows what shows.
//
// Threading: user-interface thread (Qt calls the filter there).
#include <QAbstractNativeEventFilter>

namespace SOUI {

class WindowCommandFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};

}  // namespace SOUI
