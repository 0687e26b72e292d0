// libobs's hotkey thread reads the keyboard's state from the X server forty times a second and
// takes the answer for granted: once the server is gone there is none, and the thread reads
// through a null pointer, ending the process before the loss is noticed anywhere else, with the
// recording still open. libobs offers no way to stop that thread, and the program binds none of
// its hotkeys. Defined in the program (and exported, see CMakeLists.txt), this answers the reads
// of every library in the process: where a broken connection gave no answer, the answer is that
// no key is held.
#include <xcb/xcb.h>

#include <cstdlib>
#include <dlfcn.h>

#include "platform/signals/display_loss.h"

extern "C" xcb_query_keymap_reply_t* xcb_query_keymap_reply(xcb_connection_t* connection,
                                                            xcb_query_keymap_cookie_t cookie,
                                                            xcb_generic_error_t** error) {
  using Reply = xcb_query_keymap_reply_t* (*)(xcb_connection_t*, xcb_query_keymap_cookie_t, xcb_generic_error_t**);
  static const auto library = reinterpret_cast<Reply>(dlsym(RTLD_NEXT, "xcb_query_keymap_reply"));
  xcb_query_keymap_reply_t* reply = library ? library(connection, cookie, error) : nullptr;
  if (reply || !xcb_connection_has_error(connection)) return reply;
  NoteDisplayLost();
  // Freed by the caller with free(), as the library's own answers are.
  return static_cast<xcb_query_keymap_reply_t*>(std::calloc(1, sizeof(xcb_query_keymap_reply_t)));
}
