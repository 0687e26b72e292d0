#include "platform/kit/host/qt_connection.h"

#include <QGuiApplication>

#include <cstdlib>

namespace SOUI {

xcb_connection_t* QtConnection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

void AwaitQtRequestsDone() {
  xcb_connection_t* c = QtConnection();
  if (!c) return;
  // The server answers requests in order: once this one is answered, those before it are done. On a
  // broken connection the answer is null at once.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

}  // namespace SOUI
