#include "dialogs/settings/SPartOptionAppHotkey.h"

#include "uikit/controls/caption/SCtrlPart.h"
#include "uikit/controls/hotkey/SCtrlHotkeyEx.h"

namespace SOUI {

void SPartOptionAppHotkey::OnInitDialog() {
  start_ = part_->FindChildByName2<SCtrlHotkeyEx>(L"hk_start");
  pause_ = part_->FindChildByName2<SCtrlHotkeyEx>(L"hk_pause");
  showFlow_ = part_->FindChildByName2<SCtrlHotkeyEx>(L"hk_showFlow");
}

}  // namespace SOUI
