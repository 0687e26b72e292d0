#include "platform/kit/host/own_window_ids.h"

#include <QGuiApplication>
#include <QWidget>

#include <map>
#include <mutex>

#include "platform/win32/process/window_commands.h"

namespace SOUI {
namespace {

struct OwnWindows {
  std::mutex mutex;
  std::map<HWND, std::uint32_t> xids;
};

OwnWindows& Table() {
  static OwnWindows table;
  return table;
}

}  // namespace

void RecordOwnWindow(HWND hwnd, QWidget* widget) {
  if (!hwnd || !widget || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto xid = static_cast<std::uint32_t>(widget->winId());
  {
    std::lock_guard lock(Table().mutex);
    if (auto it = Table().xids.find(hwnd); it != Table().xids.end() && it->second == xid) return;
    Table().xids[hwnd] = xid;
  }
  MarkTakesWindowCommands(xid);
}

void ForgetOwnWindow(HWND hwnd) {
  std::lock_guard lock(Table().mutex);
  Table().xids.erase(hwnd);
}

std::optional<std::uint32_t> OwnXWindow(HWND hwnd) {
  std::lock_guard lock(Table().mutex);
  auto it = Table().xids.find(hwnd);
  if (it == Table().xids.end()) return std::nullopt;
  return it->second;
}

HWND OwnWindowOfX(std::uint32_t xWindow) {
  std::lock_guard lock(Table().mutex);
  for (const auto& [hwnd, xid] : Table().xids)
    if (xid == xWindow) return hwnd;
  return nullptr;
}

}  // namespace SOUI
