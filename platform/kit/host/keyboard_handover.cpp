#include "platform/kit/host/keyboard_handover.h"

#include <xcb/xcb.h>

#include <QWidget>

#include <cstdlib>

#include "platform/kit/host/qt_connection.h"

namespace SOUI {
namespace {

// Whether the X input focus is on `window` or on a window inside it.
bool FocusWithin(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  if (!focus) return false;
  xcb_window_t at = focus->focus;
  std::free(focus);
  // The focus may rest on a window Qt made inside the top one; the root ends the climb.
  while (at != XCB_NONE && at != XCB_INPUT_FOCUS_POINTER_ROOT) {
    if (at == window) return true;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, at), nullptr);
    if (!tree) return false;
    const xcb_window_t parent = tree->parent;
    const bool top = tree->root == at;
    std::free(tree);
    if (top) return false;
    at = parent;
  }
  return false;
}

}  // namespace

void HandKeyboardOver(const QWidget* holder, QWidget* heir) {
  // A minimised heir has no window on the screen to take the focus (the X server refuses it).
  if (!holder || !heir || !heir->isVisible() || heir->isMinimized() || !holder->testAttribute(Qt::WA_WState_Created))
    return;
  xcb_connection_t* c = QtConnection();
  if (!c || !FocusWithin(c, static_cast<xcb_window_t>(holder->winId()))) return;
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(heir->winId()), XCB_CURRENT_TIME);
  xcb_flush(c);
}

}  // namespace SOUI
