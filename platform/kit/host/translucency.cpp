#include "platform/kit/host/translucency.h"

#include <QGuiApplication>

#include "platform/win32/process/compositor.h"

namespace SOUI {

bool TranslucencyShows() {
  return QGuiApplication::platformName() != QLatin1String("xcb") || CompositorRuns();
}

}  // namespace SOUI
