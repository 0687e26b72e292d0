#include "services/advertise/copy_data_script.h"

#include "foundation/process/CopyDataCmd.h"
#include "platform/win32/process/window_functions.h"
#include "uikit/controls/webkit/SWkeWebkit.h"

bool RunCopyDataScript(LPARAM lParam, int code, SOUI::SWkeWebkit* webView) {
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (!data || !webView || data->cbData != sizeof(CopyDataCmd) || !data->lpData) return false;
  const auto* record = static_cast<const CopyDataCmd*>(data->lpData);
  if (record->code != code || !record->script) return false;
  wkeRunJSW(webView->GetWebView(), record->script);
  return true;
}
