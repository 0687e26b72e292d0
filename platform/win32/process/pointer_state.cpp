#include "platform/win32/process/pointer_state.h"

#include <cstdlib>

#include "platform/win32/process/x_connection.h"

namespace {

constexpr std::int16_t kKeyDown = static_cast<std::int16_t>(0x8000);

xcb_query_pointer_reply_t* QueryPointer() {
  const XConnection* x = GetXConnection();
  if (!x) return nullptr;
  return xcb_query_pointer_reply(x->conn, xcb_query_pointer(x->conn, x->screen->root), nullptr);
}

}  // namespace

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  XReply<xcb_query_pointer_reply_t> reply(QueryPointer());
  if (!reply.reply) return FALSE;
  *point = POINT{reply.reply->root_x, reply.reply->root_y};
  return TRUE;
}

std::int16_t GetAsyncKeyState(int virtualKey) {
  std::uint16_t mask = 0;
  switch (virtualKey) {
    case VK_LBUTTON: mask = XCB_BUTTON_MASK_1; break;
    case VK_MBUTTON: mask = XCB_BUTTON_MASK_2; break;
    case VK_RBUTTON: mask = XCB_BUTTON_MASK_3; break;
    default: return 0;
  }
  XReply<xcb_query_pointer_reply_t> reply(QueryPointer());
  return reply.reply && (reply.reply->mask & mask) ? kKeyDown : 0;
}
