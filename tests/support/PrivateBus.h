#pragma once
// A private D-Bus daemon for one test, and a fake service on it that notes every call as
// "Member arg arg..." and answers each with an empty reply. The fake is served by the Qt event
// loop of the thread that registered it: calls made from that thread must come from another one.
#include <sys/types.h>

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QThread>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class PrivateBus {
 public:
  // Starts the daemon on a socket in a folder named after `name` and this process; Address() is
  // empty when it could not start.
  explicit PrivateBus(const std::string& name = "private-bus");
  // The address the bus of `name` has in this process, known before it starts.
  static std::string AddressOf(const std::string& name);
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;
  const std::string& Address() const { return address_; }

 private:
  std::filesystem::path dir_;
  std::string address_;
  pid_t daemon_ = 0;
  int addressPipe_ = -1;
};

class NotingService : public QDBusVirtualObject {
 public:
  std::vector<std::string> calls;
  // Registers `path` under `service` on the bus at `address`; false when the bus refused.
  bool Register(const std::string& address, const char* service, const char* path);
  ~NotingService() override;

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
  QString introspect(const QString&) const override { return {}; }

 private:
  QString connectionName_;
};

// `object` served at `path` under the name `service` on a private bus of its own, from a thread of
// its own, so that it answers while the test's thread waits; that thread ends first as it goes.
class PrivateService {
 public:
  PrivateService(const std::string& busName, const char* service, const QString& path, QDBusVirtualObject& object);
  ~PrivateService();
  PrivateService(const PrivateService&) = delete;
  PrivateService& operator=(const PrivateService&) = delete;
  // False when the bus did not start, or refused the object or the name.
  bool IsServing() const { return serving_; }
  const std::string& Address() const { return bus_.Address(); }
  // The service's own connection, which may also call and send.
  QDBusConnection& Connection() { return connection_; }

 private:
  PrivateBus bus_;
  QDBusConnection connection_;
  QThread thread_;
  bool serving_ = false;
};

// A fake login manager (org.freedesktop.login1) on a private bus that stands for the system bus.
// DBUS_SYSTEM_BUS_ADDRESS names that bus from before main on, as libdbus reads every bus's address
// at the process's first connection to any well-known bus; the bus starts with the first fake, so
// make it before anything connects to the system bus. The bus is the process's: Qt keeps its first
// system-bus connection for the whole process, so every fake of a later test is served on it.
class FakeLoginManager {
 public:
  FakeLoginManager();
  // False when the bus did not start or the service could not be registered.
  bool IsReady() const { return ready_; }
  // Runs `call` on another thread while this one serves the fake; the calls it made.
  std::vector<std::string> CallsDuring(const std::function<void()>& call);

  NotingService login;

 private:
  bool ready_ = false;
};
