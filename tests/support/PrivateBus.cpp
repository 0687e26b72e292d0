#include "tests/support/PrivateBus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDBusMessage>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <thread>

#include "tests/support/pump_events.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

fs::path BusFolder(const std::string& name) {
  return fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}

// A fail-safe only: a daemon that neither prints nor ends is not waited for longer.
constexpr int kLongestStartMs = 60000;

// Whether a whole line came through `fd` before it was closed.
bool ReadsALine(int fd) {
  pollfd ready{fd, POLLIN, 0};
  for (;;) {
    const int polled = poll(&ready, 1, kLongestStartMs);
    if (polled < 0 && errno == EINTR) continue;
    char c = 0;
    if (polled <= 0 || read(fd, &c, 1) != 1) return false;
    if (c == '\n') return true;
  }
}

}  // namespace

std::string PrivateBus::AddressOf(const std::string& name) { return "unix:path=" + (BusFolder(name) / "bus").string(); }

PrivateBus::PrivateBus(const std::string& name) : dir_(BusFolder(name)) {
  fs::create_directories(dir_);
  const std::string address = AddressOf(name);
  const std::string addressArg = "--address=" + address;
  // The daemon prints its address once it listens: its socket file is there a moment before, and
  // a connection within that moment is refused.
  const char* argv[] = {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1", addressArg.c_str(),
                        nullptr};
  int listening[2];
  if (pipe2(listening, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, listening[1], 1);
  // The daemon complains that root may not raise its fd limit.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&daemon_, "dbus-daemon", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(listening[1]);
  if (spawned == 0 && ReadsALine(listening[0])) address_ = address;
  // Kept open while the daemon runs: it writes nothing more there, and a closed pipe would end it.
  addressPipe_ = listening[0];
}

PrivateBus::~PrivateBus() {
  if (daemon_ > 0) {
    kill(daemon_, SIGTERM);
    waitpid(daemon_, nullptr, 0);
  }
  if (addressPipe_ >= 0) close(addressPipe_);
  fs::remove_all(dir_);
}

bool NotingService::Register(const std::string& address, const char* service, const char* path) {
  connectionName_ = QString("noting-") + service;
  QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(address), connectionName_);
  return bus.isConnected() && bus.registerVirtualObject(path, this) && bus.registerService(service);
}

NotingService::~NotingService() {
  if (!connectionName_.isEmpty()) QDBusConnection::disconnectFromBus(connectionName_);
}

bool NotingService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  std::string call = message.member().toStdString();
  for (const auto& arg : message.arguments()) call += " " + arg.toString().toStdString();
  calls.push_back(call);
  connection.send(message.createReply());
  return true;
}

PrivateService::PrivateService(const std::string& busName, const char* service, const QString& path,
                               QDBusVirtualObject& object)
    : bus_(busName),
      connection_(QDBusConnection::connectToBus(QString::fromStdString(bus_.Address()), QString::fromStdString(busName))) {
  if (bus_.Address().empty() || !connection_.isConnected()) return;
  object.moveToThread(&thread_);
  thread_.start();
  // Registered from its own thread: the connection gives it a helper object there.
  bool registered = false;
  QMetaObject::invokeMethod(
      &object, [&] { registered = connection_.registerVirtualObject(path, &object); }, Qt::BlockingQueuedConnection);
  serving_ = registered && connection_.registerService(QLatin1String(service));
}

PrivateService::~PrivateService() {
  thread_.quit();
  thread_.wait();
  // A later service of the same name gets a connection of its own, to its own bus.
  QDBusConnection::disconnectFromBus(connection_.name());
}

namespace {

constexpr const char* kStandInSystemBus = "stand-in-system-bus";

// Before main: a window shown before the first fake may open the session bus, and with it fix the
// system bus's address for the rest of the process.
const struct SystemBusAtStandIn {
  SystemBusAtStandIn() { setenv("DBUS_SYSTEM_BUS_ADDRESS", PrivateBus::AddressOf(kStandInSystemBus).c_str(), 1); }
} systemBusAtStandIn;

const PrivateBus& StandInSystemBus() {
  static const PrivateBus bus(kStandInSystemBus);
  return bus;
}

}  // namespace

FakeLoginManager::FakeLoginManager() {
  const PrivateBus& bus = StandInSystemBus();
  if (bus.Address().empty()) return;
  ready_ = login.Register(bus.Address(), "org.freedesktop.login1", "/org/freedesktop/login1");
}

std::vector<std::string> FakeLoginManager::CallsDuring(const std::function<void()>& call) {
  login.calls.clear();
  std::atomic<bool> done{false};
  std::thread caller([&] {
    call();
    done = true;
  });
  while (!done) PumpEvents();
  caller.join();
  return login.calls;
}
