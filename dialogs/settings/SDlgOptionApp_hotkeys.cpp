#include "app/controller/CBllMain.h"
#include "app/controller/IRecordViews.h"
#include "dialogs/settings/SDlgOptionApp.h"
#include "platform/win32/hotkeys/hotkeys.h"
#include "uikit/controls/hotkey/SCtrlHotkeyEx.h"

namespace SOUI {
namespace {

void RegisterOne(HWND main, HotkeyItem& item) {
  if (item.modifiers == 0 && item.virtualKey == 0) {
    item.status = kHotkeyNotRegistered;
    return;
  }
  item.status = RegisterHotKey(main, item.id, item.modifiers, item.virtualKey) ? kHotkeyRegistered : kHotkeyRefused;
}

}  // namespace

void SDlgOptionApp::OnHotkeyStateChanged(SCtrlHotkeyEx* control, bool capturing) {
  const auto id = static_cast<HotkeyId>(control->GetID());
  HotkeyItem* item = setting_ ? setting_->GetHotkey(id) : nullptr;
  // A box whose id the settings do not know is not one of the program's hotkeys.
  if (!item) return;
  WORD key = 0;
  WORD modifiers = 0;
  control->GetHotKey(key, modifiers);
  item->modifiers = modifiers;
  item->virtualKey = key;
  item->description = control->GetWindowText();
  if (capturing) {
    CBllMain::GetInstance()->RegisterHotkeys(false);
    return;
  }
  RegisterAllHotkeysEditedLast(id);
  RefreshControls();
}

void SDlgOptionApp::RegisterAllHotkeysEditedLast(HotkeyId edited) {
  const HWND main = GetRecordViews()->GetMainWindow();
  for (auto& [id, item] : setting_->hotkeys)
    if (id != edited) RegisterOne(main, item);
  RegisterOne(main, setting_->hotkeys.at(edited));
}

}  // namespace SOUI
