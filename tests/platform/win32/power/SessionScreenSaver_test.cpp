#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/power/power.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/pump_events.h"

namespace {

constexpr EXECUTION_STATE kDisplayAndSystemAwake = ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED;
constexpr unsigned kCookie = 7;

// The session's screen saver as a desktop serves it, noting every call.
class FakeScreenSaver : public QDBusVirtualObject {
 public:
  std::vector<std::string> calls;

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    std::string call = message.member().toStdString();
    for (const auto& arg : message.arguments()) call += " " + arg.toString().toStdString();
    calls.push_back(call);
    if (message.member() == "Inhibit")
      connection.send(message.createReply(QVariant::fromValue(kCookie)));
    else
      connection.send(message.createReply());
    return true;
  }
  QString introspect(const QString&) const override { return {}; }
};

// A private session bus with the fake screen saver on it, and the application object whose
// event loop serves the fake.
class SessionScreenSaver : public ::testing::Test {
 protected:
  void SetUp() override {
    bus_ = std::make_unique<PrivateBus>();
    const std::string& address = bus_->Address();
    ASSERT_FALSE(address.empty());
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);

    app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    auto service = QDBusConnection::connectToBus(QString::fromStdString(address), "fake-screensaver");
    ASSERT_TRUE(service.isConnected());
    ASSERT_TRUE(service.registerVirtualObject("/org/freedesktop/ScreenSaver", &fake_));
    ASSERT_TRUE(service.registerService("org.freedesktop.ScreenSaver"));
  }

  void TearDown() override {
    QDBusConnection::disconnectFromBus("fake-screensaver");
    bus_.reset();
  }

  // Runs `body` on a thread of its own while this thread serves the fake screen saver, until that
  // thread has ended (a request still held is withdrawn as it ends).
  void OnOwnThreadServing(const std::function<void()>& body) {
    std::atomic<bool> done{false};
    std::thread t([&] {
      std::thread(body).join();
      done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < deadline) PumpEvents();
    t.join();
  }

  FakeScreenSaver fake_;

 private:
  std::unique_ptr<PrivateBus> bus_;
  int argc_ = 1;
  char name_[8] = "power";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
};

const std::string kInhibit = "Inhibit Velmaris Recording the screen";
const std::string kUnInhibit = "UnInhibit " + std::to_string(kCookie);

}  // namespace

TEST_F(SessionScreenSaver, IsInhibitedWhileARequestIsHeld) {
  OnOwnThreadServing([this] {
    ASSERT_NE(SetThreadExecutionState(kDisplayAndSystemAwake), 0u);
    EXPECT_EQ(fake_.calls, std::vector<std::string>{kInhibit});
    SetThreadExecutionState(ES_CONTINUOUS);
  });
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{kInhibit, kUnInhibit}));

  // A request still held when its thread ends is withdrawn then.
  fake_.calls.clear();
  OnOwnThreadServing([] { ASSERT_NE(SetThreadExecutionState(kDisplayAndSystemAwake), 0u); });
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{kInhibit, kUnInhibit}));
}

TEST_F(SessionScreenSaver, AloneKeepsTheSessionAwakeWithoutAnXDisplay) {
  unsetenv("DISPLAY");
  OnOwnThreadServing([] { EXPECT_NE(SetThreadExecutionState(kDisplayAndSystemAwake), 0u); });
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{kInhibit, kUnInhibit}));
}
