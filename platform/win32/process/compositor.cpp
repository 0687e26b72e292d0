#include "platform/win32/process/compositor.h"

#include <string>

#include "platform/win32/process/x_connection.h"

namespace {

int ScreenNumber(const XConnection& x) {
  int number = 0;
  for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x.conn)); it.rem; xcb_screen_next(&it), ++number)
    if (it.data->root == x.screen->root) return number;
  return 0;
}

}  // namespace

bool CompositorRuns() {
  const XConnection* x = GetXConnection();
  if (!x) return false;
  const std::string selection = "_NET_WM_CM_S" + std::to_string(ScreenNumber(*x));
  XReply<xcb_get_selection_owner_reply_t> owner{
      xcb_get_selection_owner_reply(x->conn, xcb_get_selection_owner(x->conn, InternAtom(*x, selection.c_str())), nullptr)};
  return owner.reply && owner.reply->owner != XCB_NONE;
}
