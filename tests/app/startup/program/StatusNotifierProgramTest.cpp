// The program's icon on a session bus with a status-notifier watcher (a test one on a private
// bus): the icon registers with the watcher with its tip, the watcher's Activate brings back the
// window closed to the tray, and ContextMenu opens the same menu a right click does.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/XTestInput.h"

namespace {

using namespace program_test;

constexpr char kWatcher[] = "org.kde.StatusNotifierWatcher";
constexpr char kWatcherPath[] = "/StatusNotifierWatcher";
constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";
constexpr char kItemPath[] = "/StatusNotifierItem";

// A watcher with a host: it tells the items a tray shows them and notes who registers. It is
// served on a thread of its own, so that it answers while the test waits.
class TestWatcher : public QDBusVirtualObject {
 public:
  std::vector<QString> Items() const {
    std::lock_guard lock(mutex_);
    return items_;
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    // Introspection is answered from introspect().
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Introspectable")) return false;
    QDBusMessage reply = message.createReply();
    if (message.member() == QLatin1String("RegisterStatusNotifierItem") && !message.arguments().isEmpty()) {
      std::lock_guard lock(mutex_);
      items_.push_back(message.arguments().front().toString());
    } else if (message.member() == QLatin1String("Get") && message.arguments().size() == 2) {
      reply = message.createReply(QVariant::fromValue(QDBusVariant(Property(message.arguments()[1].toString()))));
    } else if (message.member() == QLatin1String("GetAll")) {
      QVariantMap all;
      for (const char* name : {"IsStatusNotifierHostRegistered", "ProtocolVersion"})
        all[QLatin1String(name)] = Property(QLatin1String(name));
      reply = message.createReply(QVariant::fromValue(all));
    }
    connection.send(reply);
    return true;
  }
  QString introspect(const QString&) const override {
    return QStringLiteral(
        "<interface name=\"org.kde.StatusNotifierWatcher\">"
        "<method name=\"RegisterStatusNotifierItem\"><arg name=\"service\" type=\"s\" direction=\"in\"/></method>"
        "<method name=\"RegisterStatusNotifierHost\"><arg name=\"service\" type=\"s\" direction=\"in\"/></method>"
        "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
        "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
        "</interface>");
  }

 private:
  mutable std::mutex mutex_;
  std::vector<QString> items_;

  static QVariant Property(const QString& name) {
    if (name == QLatin1String("IsStatusNotifierHostRegistered")) return true;
    if (name == QLatin1String("ProtocolVersion")) return 0;
    return {};
  }
};

// The title of an item's tip (its "ToolTip": icon name, pictures, title, text).
QString TipTitle(QDBusConnection& bus, const QString& item) {
  QDBusMessage get = QDBusMessage::createMethodCall(item, QLatin1String(kItemPath),
                                                    QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get.setArguments({QLatin1String(kItemInterface), QStringLiteral("ToolTip")});
  const QDBusMessage answer = bus.call(get);
  if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return {};
  const QDBusArgument tip = answer.arguments().front().value<QDBusVariant>().variant().value<QDBusArgument>();
  QString iconName, title, text;
  tip.beginStructure();
  tip >> iconName;
  tip.beginArray();
  while (!tip.atEnd()) {
    int width = 0, height = 0;
    QByteArray pixels;
    tip.beginStructure();
    tip >> width >> height >> pixels;
    tip.endStructure();
  }
  tip.endArray();
  tip >> title >> text;
  tip.endStructure();
  return title;
}

TEST_F(ProgramTest, OnABusWithATrayWatcherTheIconRegistersAndItsCallsReachTheSameHandlers) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(1000, 700);
  TestWatcher watcher;
  PrivateService served("watcher-bus", kWatcher, QLatin1String(kWatcherPath), watcher);
  ASSERT_TRUE(served.IsServing());
  QDBusConnection& connection = served.Connection();

  Folders folders(scratch_ / "home", scratch_ / "runtime");
  folders.WriteSettings(kCloseToTray);
  folders.environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + served.Address());
  const pid_t pid = StartTracked(folders);
  ASSERT_GT(pid, 0);
  RECT rc{};
  const HWND main = WaitForDrawnMainWindow(rc);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(Eventually([&] { return !watcher.Items().empty(); }));
  const QString item = watcher.Items().front();
  EXPECT_EQ(TipTitle(connection, item), QStringLiteral("Velmaris"));

  // With a tray, closing hides; Activate brings the window back.
  const POINT close = CloseButton(rc);
  input.Click(close.x, close.y);
  ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(main); }));
  QDBusMessage activate = QDBusMessage::createMethodCall(item, QLatin1String(kItemPath), QLatin1String(kItemInterface),
                                                         QStringLiteral("Activate"));
  activate.setArguments({0, 0});
  connection.call(activate);
  EXPECT_TRUE(Eventually([&] { return IsWindowVisible(main) != FALSE; }));

  // ContextMenu opens the idle menu at the pointer; its last item leaves.
  input.MovePointer(1000, 700);
  const std::map<unsigned long, ShownWindow> before = ShownWindowsOfTheProgram();
  QDBusMessage menu = QDBusMessage::createMethodCall(item, QLatin1String(kItemPath), QLatin1String(kItemInterface),
                                                     QStringLiteral("ContextMenu"));
  menu.setArguments({1000, 700});
  connection.call(menu);
  RECT shown{};
  ASSERT_TRUE(Eventually([&] {
    std::map<unsigned long, ShownWindow> now = ShownWindowsOfTheProgram();
    for (const auto& [window, was] : before) now.erase(window);
    if (now.size() != 1) return false;
    shown = now.begin()->second.rect;
    return true;
  }));
  EXPECT_EQ(shown.left, 1000);
  EXPECT_EQ(shown.top, 700);
  EXPECT_EQ(shown.bottom - shown.top, 3 * kMenuRowHeight + 2 * kMenuFrame);
  input.Click(shown.left + 40, shown.top + 2 * kMenuRowHeight + kMenuRowHeight / 2);
  EXPECT_EQ(Ended(pid), 0);
}

}  // namespace
