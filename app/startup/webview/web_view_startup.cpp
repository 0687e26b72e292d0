#include "app/startup/webview/web_view_startup.h"

#include "app/paths/app_data_files.h"
#include "platform/kit/host/SApplication.h"
#include "platform/webview/wke.h"
#include "uikit/controls/webkit/SWkeWebkit.h"

void RegisterWebViewControl() { SOUI::SApplication::getSingleton().TplRegisterFactory<SOUI::SWkeWebkit>(); }

bool StartWebViewEngine() {
  wkeSettings settings;
  settings.cookieFilePath = GetCookieFilePath();
  return wkeInitializeEx(&settings);
}
