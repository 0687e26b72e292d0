#include "platform/win32/process/file_manager_select.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdlib>
#include <filesystem>

#include "platform/win32/process/process.h"
#include "platform/win32/shell/native_text.h"

namespace {

constexpr const char* kService = "org.freedesktop.FileManager1";
constexpr const char* kPath = "/org/freedesktop/FileManager1";
constexpr const char* kInterface = "org.freedesktop.FileManager1";
constexpr const char* kShowItems = "ShowItems";
constexpr wchar_t kDesktopOpener[] = L"xdg-open";

// Only a bus the session announces: without one, the bus library would try to launch its own.
bool SessionHasBus() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime && std::filesystem::exists(std::string(runtime) + "/bus", ec);
}

bool FileManagerServes(QDBusConnection& bus) {
  QDBusConnectionInterface* daemon = bus.interface();
  if (!daemon) return false;
  if (daemon->isServiceRegistered(kService)) return true;
  const QDBusReply<QStringList> activatable = daemon->activatableServiceNames();
  return activatable.isValid() && activatable.value().contains(kService);
}

bool AskFileManager(const std::string& nativePath) {
  if (!SessionHasBus()) return false;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !FileManagerServes(bus)) return false;
  QDBusMessage show = QDBusMessage::createMethodCall(kService, kPath, kInterface, kShowItems);
  const QString uri = QUrl::fromLocalFile(QString::fromStdString(nativePath)).toString(QUrl::FullyEncoded);
  show << QStringList{uri} << QString();
  return bus.send(show);
}

bool OpenFolderOf(const std::string& nativePath, HANDLE* opener) {
  const std::filesystem::path folder = std::filesystem::path(nativePath).parent_path();
  STARTUPINFOW startup{sizeof(STARTUPINFOW), 0, 0, nullptr, nullptr, nullptr};
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(kDesktopOpener, {WideFromNative(folder.string())}, FALSE, 0, nullptr, &startup, &process))
    return false;
  if (opener) *opener = process.hProcess;
  else CloseHandle(process.hProcess);
  return true;
}

}  // namespace

bool ShowItemInFileManager(const std::string& nativePath, HANDLE* opener) {
  if (opener) *opener = nullptr;
  return AskFileManager(nativePath) || OpenFolderOf(nativePath, opener);
}
