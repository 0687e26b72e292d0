#include "platform/win32/shell/tray/notify_icon.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "platform/win32/core/messages.h"
#include "platform/win32/core/window_table.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/shell/tray/registered_messages.h"

struct NotifyIconPicture {
  QIcon icon;
};

namespace {

constexpr char kWatcherService[] = "org.kde.StatusNotifierWatcher";

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

xcb_connection_t* XConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return atom;
}

// The tray of the first screen, which is where the icon docks.
xcb_atom_t TraySelection(xcb_connection_t* connection) {
  static const xcb_atom_t atom = Atom(connection, "_NET_SYSTEM_TRAY_S0");
  return atom;
}

bool XEmbedTrayPresent() {
  xcb_connection_t* connection = XConnection();
  if (!connection) return false;
  xcb_get_selection_owner_reply_t* reply =
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, TraySelection(connection)), nullptr);
  const bool present = reply && reply->owner != XCB_WINDOW_NONE;
  free(reply);
  return present;
}

bool WatcherPresent() {
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  return bus && bus->isServiceRegistered(QString::fromLatin1(kWatcherService)).value();
}

void AnnounceTray() {
  const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  for (HWND hwnd : win32_core::WindowTable::Instance().MessageOnlyWindows()) PostMessageW(hwnd, taskbarCreated, 0, 0);
}

// A new owner of the tray selection announces itself to the root window with "MANAGER"; the
// X11 platform receives those on its own connection and lets a filter see them first.
class ManagerFilter : public QAbstractNativeEventFilter {
 public:
  explicit ManagerFilter(xcb_connection_t* connection)
      : manager_(Atom(connection, "MANAGER")), selection_(TraySelection(connection)) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    // After the platform has handled it: the tray is then known to the icons too.
    if (client->type == manager_ && client->data.data32[1] == selection_) QTimer::singleShot(0, [] { AnnounceTray(); });
    return false;
  }

 private:
  xcb_atom_t manager_;
  xcb_atom_t selection_;
};

// Follows the trays that come and go from the first icon on, for the whole run. The bus watcher
// goes with the application; the filter is left to the end of the process, as the platform's
// event dispatcher that holds it goes with the application too.
void WatchTrays() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  if (xcb_connection_t* connection = XConnection())
    QCoreApplication::instance()->installNativeEventFilter(new ManagerFilter(connection));
  if (QDBusConnection::sessionBus().isConnected()) {
    auto* watcher = new QDBusServiceWatcher(QString::fromLatin1(kWatcherService), QDBusConnection::sessionBus(),
                                            QDBusServiceWatcher::WatchForRegistration, QCoreApplication::instance());
    QObject::connect(watcher, &QDBusServiceWatcher::serviceRegistered, [] { AnnounceTray(); });
  }
}

// Each icon goes with the application at the latest.
struct Icon {
  QPointer<QSystemTrayIcon> tray;
  UINT callbackMessage = 0;
};

std::map<std::pair<HWND, UINT>, Icon>& Icons() {
  static std::map<std::pair<HWND, UINT>, Icon> icons;
  return icons;
}

LPARAM PressOf(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger: return WM_LBUTTONDOWN;
    case QSystemTrayIcon::Context: return WM_RBUTTONDOWN;
    case QSystemTrayIcon::MiddleClick: return WM_MBUTTONDOWN;
    case QSystemTrayIcon::DoubleClick: return WM_LBUTTONDBLCLK;
    default: return 0;
  }
}

// XEmbed trays know an icon by its window; its title carries the tip, as other toolkits' icons do.
// The program has one icon, so every docked icon window takes the tip of the last one changed.
void TitleDockedIcons(const QString& tip) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QLatin1String("QSystemTrayIconSys")) widget->setWindowTitle(tip);
}

void Apply(Icon& icon, const NOTIFYICONDATAW& data) {
  if (data.uFlags & NIF_MESSAGE) icon.callbackMessage = data.uCallbackMessage;
  if (data.uFlags & NIF_ICON) icon.tray->setIcon(data.hIcon ? data.hIcon->icon : QIcon());
  if (data.uFlags & NIF_TIP) {
    size_t length = 0;
    while (length < std::size(data.szTip) - 1 && data.szTip[length]) ++length;
    icon.tray->setToolTip(QString::fromWCharArray(data.szTip, static_cast<int>(length)));
  }
}

BOOL Add(const NOTIFYICONDATAW& data) {
  WatchTrays();
  const auto key = std::make_pair(data.hWnd, data.uID);
  auto [it, added] = Icons().try_emplace(key);
  Icon& icon = it->second;
  if (added || !icon.tray) {
    icon.tray = new QSystemTrayIcon(QCoreApplication::instance());
    QObject::connect(icon.tray.data(), &QSystemTrayIcon::activated, [key](QSystemTrayIcon::ActivationReason reason) {
      auto found = Icons().find(key);
      const LPARAM press = PressOf(reason);
      if (found == Icons().end() || !press || !found->second.callbackMessage) return;
      PostMessageW(key.first, found->second.callbackMessage, key.second, press);
    });
  }
  // Added again after a tray (re)appeared: the icon already went to it by itself, the tip as
  // its title goes now.
  Apply(icon, data);
  icon.tray->show();
  TitleDockedIcons(icon.tray->toolTip());
  return IsNotificationAreaPresent();
}

}  // namespace

BOOL Shell_NotifyIconW(DWORD message, NOTIFYICONDATAW* data) {
  if (!data || !OnX11() || !IsWindow(data->hWnd)) return FALSE;
  const auto key = std::make_pair(data->hWnd, data->uID);
  switch (message) {
    case NIM_ADD: return Add(*data);
    case NIM_MODIFY: {
      auto it = Icons().find(key);
      if (it == Icons().end()) return FALSE;
      if (!it->second.tray) return FALSE;
      Apply(it->second, *data);
      TitleDockedIcons(it->second.tray->toolTip());
      return IsNotificationAreaPresent();
    }
    case NIM_DELETE: {
      auto it = Icons().find(key);
      if (it == Icons().end()) return FALSE;
      delete it->second.tray.data();
      Icons().erase(it);
      return TRUE;
    }
    default: return FALSE;
  }
}

HICON CreateIconFromArgb(int width, int height, const DWORD* pixels) {
  if (width <= 0 || height <= 0 || !pixels) return nullptr;
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, pixels[y * width + x]);
  return new NotifyIconPicture{QIcon(QPixmap::fromImage(image))};
}

BOOL DestroyIcon(HICON icon) {
  if (!icon) return FALSE;
  delete icon;
  return TRUE;
}

bool IsNotificationAreaPresent() { return OnX11() && (WatcherPresent() || XEmbedTrayPresent()); }
