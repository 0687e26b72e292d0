#include "platform/kit/host/window_command_filter.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include "platform/kit/host/SNativeWnd.h"
#include "platform/kit/host/own_window_ids.h"
#include "platform/win32/process/window_commands.h"

namespace SOUI {

bool WindowCommandFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
  const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
  if (client->format != 32) return false;
  const auto command = WindowCommandOf(client->type, client->data.data32[0]);
  if (!command) return false;
  SNativeWnd* target = SNativeWnd::FromHwnd(OwnWindowOfX(client->window));
  if (!target) return true;
  if (*command == kActivateCommand) target->SetForegroundWindow();
  else target->ShowWindow(static_cast<int>(*command));
  return true;
}

}  // namespace SOUI
