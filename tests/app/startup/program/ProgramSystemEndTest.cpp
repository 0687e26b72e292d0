// The machine's end as the login manager announces it, to the program on a private system bus with
// a stand-in login manager: while a recording runs the program holds a delay lock, and when the
// machine shuts down or goes to sleep the recording ends as at its stop, its file finished, listed
// and playable before the lock is let go. At a shutdown the program then leaves as at a close, with
// 0; at a sleep it stays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>

#include <chrono>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/XTestInput.h"
#include "tests/support/media_check.h"

namespace {

using namespace program_test;
using namespace std::chrono_literals;

constexpr char kService[] = "org.freedesktop.login1";
constexpr char kPath[] = "/org/freedesktop/login1";
constexpr char kInterface[] = "org.freedesktop.login1.Manager";

// A login manager that hands out locks as logind does, each the writing end of a pipe whose reading
// end it keeps: the lock is let go once every copy of that end is closed.
class StandInLoginManager : public QDBusVirtualObject {
 public:
  struct Lock {
    std::string asked;  // "what who why mode"
    int readEnd = -1;
  };

  ~StandInLoginManager() override {
    for (const Lock& lock : locks_) close(lock.readEnd);
  }

  std::vector<Lock> Locks() const {
    std::lock_guard lock(mutex_);
    return locks_;
  }

  static bool IsHeld(const Lock& lock) {
    pollfd end{lock.readEnd, POLLIN, 0};
    return poll(&end, 1, 0) == 0;
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() != QLatin1String("Inhibit")) return false;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    Lock lock;
    for (const QVariant& arg : message.arguments()) lock.asked += (lock.asked.empty() ? "" : " ") + arg.toString().toStdString();
    lock.readEnd = ends[0];
    {
      std::lock_guard guard(mutex_);
      locks_.push_back(lock);
    }
    // The reply carries a copy of its own.
    const QDBusUnixFileDescriptor handed(ends[1]);
    close(ends[1]);
    connection.send(message.createReply(QVariant::fromValue(handed)));
    return true;
  }
  QString introspect(const QString&) const override { return {}; }

 private:
  mutable std::mutex mutex_;
  std::vector<Lock> locks_;
};

struct SystemEndCase {
  const char* name;
  const char* announcement;
  bool leaves;
};

void PrintTo(const SystemEndCase& c, std::ostream* out) { *out << c.name; }

class SystemEndTest : public ProgramTest, public ::testing::WithParamInterface<SystemEndCase> {};

TEST_P(SystemEndTest, TheRecordingIsSavedAndListedBeforeTheDelayLockIsLetGo) {
  const SystemEndCase c = GetParam();
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  StandInLoginManager login;
  PrivateService systemBus("system-bus", kService, QLatin1String(kPath), login);
  ASSERT_TRUE(systemBus.IsServing());

  Folders folders(scratch_ / "home", scratch_ / "runtime");
  folders.WriteSettings(kCloseLeaves);
  folders.environment.push_back("DBUS_SYSTEM_BUS_ADDRESS=" + systemBus.Address());
  const pid_t pid = StartTracked(folders);
  ASSERT_GT(pid, 0);
  RECT rc{};
  ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);
  EXPECT_TRUE(login.Locks().empty()) << "a lock taken with nothing to finish";
  const fs::path file = StartRecording(input, folders, rc);
  ASSERT_FALSE(file.empty());
  ASSERT_TRUE(Eventually([&] { return !login.Locks().empty(); })) << "no lock while recording";
  const StandInLoginManager::Lock lock = login.Locks().front();
  EXPECT_EQ(lock.asked.rfind("shutdown:sleep Velmaris ", 0), 0u) << lock.asked;
  EXPECT_EQ(lock.asked.substr(lock.asked.size() - 6), " delay") << lock.asked;
  std::this_thread::sleep_for(1s);
  EXPECT_TRUE(StandInLoginManager::IsHeld(lock));

  QDBusMessage announcement = QDBusMessage::createSignal(QLatin1String(kPath), QLatin1String(kInterface),
                                                         QLatin1String(c.announcement));
  announcement << true;
  ASSERT_TRUE(systemBus.Connection().send(announcement));
  ASSERT_TRUE(Eventually([&] { return !StandInLoginManager::IsHeld(lock); }, 60s)) << "the lock was kept";
  EXPECT_TRUE(IsListed(folders, file)) << "the lock was let go before the file was listed";
  if (c.leaves) {
    EXPECT_EQ(Ended(pid), 0);
  } else {
    announcement.setArguments({false});
    ASSERT_TRUE(systemBus.Connection().send(announcement));
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the program left at the sleep";
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(Ended(pid), 0);
  }
  EXPECT_EQ(login.Locks().size(), 1u);
  const MediaCheck media = CheckMedia(file.string());
  EXPECT_TRUE(media.opened) << file;
  EXPECT_GT(media.videoFrames, 0);
  EXPECT_EQ(media.decodeErrors, 0);
  EXPECT_GE(media.duration, 1.0);
}

INSTANTIATE_TEST_SUITE_P(ShutdownAndSleep, SystemEndTest,
                         ::testing::Values(SystemEndCase{"Shutdown", "PrepareForShutdown", true},
                                           SystemEndCase{"Sleep", "PrepareForSleep", false}),
                         [](const ::testing::TestParamInfo<SystemEndCase>& info) { return info.param.name; });

}  // namespace
