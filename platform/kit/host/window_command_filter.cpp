#include "platform/kit/host/window_command_filter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <xcb/xcb.h>

#include "platform/kit/host/SNativeWnd.h"
#include "platform/kit/host/own_window_ids.h"
#include "platform/win32/process/window_commands.h"

namespace SOUI {
namespace {

void CarryOut(SNativeWnd* target, std::uint32_t command) {
  if (command == kActivateCommand) target->SetForegroundWindow();
  else target->ShowWindow(static_cast<int>(command));
}

}  // namespace

bool CarryOutOwnWindowCommand(HWND hwnd, std::uint32_t command) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  if (QThread::currentThread() != app->thread()) {
    QMetaObject::invokeMethod(app, [hwnd, command] {
      if (SNativeWnd* target = SNativeWnd::FromHwnd(hwnd)) CarryOut(target, command);
    }, Qt::QueuedConnection);
    return true;
  }
  SNativeWnd* target = SNativeWnd::FromHwnd(hwnd);
  if (!target) return false;
  CarryOut(target, command);
  return true;
}

bool WindowCommandFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
  const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
  if (client->format != 32) return false;
  const auto command = WindowCommandOf(client->type, client->data.data32[0]);
  if (!command) return false;
  SNativeWnd* target = SNativeWnd::FromHwnd(OwnWindowOfX(client->window));
  if (target) CarryOut(target, *command);
  return true;
}

}  // namespace SOUI
