#include "platform/win32/power/system_power.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <string>

#include "platform/win32/core/debug.h"

namespace {

constexpr const char* kService = "org.freedesktop.login1";
constexpr const char* kPath = "/org/freedesktop/login1";
constexpr const char* kInterface = "org.freedesktop.login1.Manager";

// Calls the manager's method with interactive false; true when it answered without an error.
bool CallLoginManager(const char* method) {
  QDBusConnection bus = QDBusConnection::systemBus();
  QString error;
  if (bus.isConnected()) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call << false;
    const QDBusMessage reply = bus.call(call);
    if (reply.type() == QDBusMessage::ReplyMessage) return true;
    error = reply.errorMessage();
  } else {
    error = bus.lastError().message();
  }
  const std::wstring line = L"login manager " + QString(method).toStdWString() + L": " + error.toStdWString();
  OutputDebugStringW(line.c_str());
  return false;
}

}  // namespace

BOOLEAN SetSuspendState(BOOLEAN hibernate, BOOLEAN, BOOLEAN) {
  return CallLoginManager(hibernate ? "Hibernate" : "Suspend") ? 1 : 0;
}

BOOL ExitWindowsEx(UINT flags, DWORD) {
  if (!(flags & (EWX_SHUTDOWN | EWX_POWEROFF)) || (flags & EWX_REBOOT)) return FALSE;
  return CallLoginManager("PowerOff") ? TRUE : FALSE;
}
