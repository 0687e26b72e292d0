#pragma once
// Qt's own connection to the X server, for the requests Qt has no call for.
#include <xcb/xcb.h>

namespace SOUI {

// Qt's connection, or null when Qt does not draw through X.
xcb_connection_t* QtConnection();

// Waits until the X server has done every request Qt has made so far (the map of a window just
// shown among them), so that a request on another connection comes after them. Unlike Qt's own
// sync, it handles nothing queued for the program meanwhile: a handler placing a window does not
// find other handlers run in the middle of it.
void AwaitQtRequestsDone();

}  // namespace SOUI
