#include "app/controller/CBllMain.h"
#include "app/controller/IRecordViews.h"
#include "platform/win32/hotkeys/hotkeys.h"

void CBllMain::RegisterHotkeys(bool enable) {
  const HWND main = GetRecordViews()->GetMainWindow();
  for (auto& [id, item] : setting.hotkeys) {
    if (!enable) {
      item.status = kHotkeyNotRegistered;
      UnregisterHotKey(main, id);
    } else if (item.modifiers == 0 && item.virtualKey == 0) {
      item.status = kHotkeyNotRegistered;
    } else {
      item.status = RegisterHotKey(main, id, item.modifiers, item.virtualKey) ? kHotkeyRegistered : kHotkeyRefused;
    }
  }
}
