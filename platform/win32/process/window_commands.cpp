#include "platform/win32/process/window_commands.h"

#include <atomic>

#include "platform/win32/core/window_table.h"
#include "platform/win32/process/x_connection.h"

namespace {

constexpr char kTakesCommandsProperty[] = "_VELMARIS_TAKES_WINDOW_COMMANDS";
constexpr std::uint64_t kXWindowIdLimit = 1ull << 32;
std::atomic<OwnWindowCommandCarrier> g_carrier{nullptr};

}  // namespace

void MarkTakesWindowCommands(std::uint32_t xWindow) {
  const XConnection* x = GetXConnection();
  if (!x) return;
  const std::uint32_t yes = 1;
  xcb_change_property(x->conn, XCB_PROP_MODE_REPLACE, xWindow, InternAtom(*x, kTakesCommandsProperty),
                      XCB_ATOM_CARDINAL, 32, 1, &yes);
  xcb_flush(x->conn);
}

bool SendWindowCommand(HWND hwnd, std::uint32_t command) {
  const auto value = reinterpret_cast<std::uint64_t>(hwnd);
  if (win32_core::IsOwnHandle(hwnd)) {
    const OwnWindowCommandCarrier carrier = g_carrier.load();
    return carrier && carrier(hwnd, command);
  }
  if (value == 0 || value >= kXWindowIdLimit) return false;
  const XConnection* x = GetXConnection();
  const auto window = static_cast<xcb_window_t>(value);
  if (!x || PropertyLongs(*x, window, kTakesCommandsProperty, 1).empty()) return false;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = InternAtom(*x, kWindowCommandMessage);
  event.data.data32[0] = command;
  // With no event mask the event goes to the client that made the window: that process's kit.
  xcb_send_event(x->conn, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  xcb_flush(x->conn);
  return true;
}

void SetOwnWindowCommandCarrier(OwnWindowCommandCarrier carrier) { g_carrier.store(carrier); }

std::optional<std::uint32_t> WindowCommandOf(std::uint32_t messageType, std::uint32_t firstValue) {
  const XConnection* x = GetXConnection();
  if (!x || messageType != InternAtom(*x, kWindowCommandMessage)) return std::nullopt;
  return firstValue;
}
