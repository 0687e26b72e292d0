#include "platform/win32/power/session_bus_inhibit.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace win32_power {

namespace {

constexpr const char* kScreenSaverService = "org.freedesktop.ScreenSaver";
constexpr const char* kScreenSaverPath = "/org/freedesktop/ScreenSaver";
constexpr const char* kScreenSaverInterface = "org.freedesktop.ScreenSaver";
constexpr const char* kApplication = "Velmaris";
constexpr const char* kReason = "Recording the screen";
constexpr int kCallTimeoutMs = 3000;

// Only a bus the session announces: without one, the bus library would try to launch its own.
bool SessionHasBus() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime && std::filesystem::exists(std::string(runtime) + "/bus", ec);
}

QDBusMessage Call(const char* method) { return QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverInterface, method); }

}  // namespace

std::unique_ptr<SessionBusInhibit> SessionBusInhibit::Start() {
  if (!SessionHasBus()) return nullptr;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kScreenSaverService)) return nullptr;
  QDBusMessage inhibit = Call("Inhibit");
  inhibit << QString(kApplication) << QString(kReason);
  const QDBusReply<unsigned> cookie = bus.call(inhibit, QDBus::Block, kCallTimeoutMs);
  if (!cookie.isValid()) return nullptr;
  return std::unique_ptr<SessionBusInhibit>(new SessionBusInhibit(cookie.value()));
}

SessionBusInhibit::~SessionBusInhibit() {
  QDBusMessage uninhibit = Call("UnInhibit");
  uninhibit << cookie_;
  QDBusConnection::sessionBus().call(uninhibit, QDBus::Block, kCallTimeoutMs);
}

}  // namespace win32_power
