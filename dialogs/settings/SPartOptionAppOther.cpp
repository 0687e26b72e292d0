#include "dialogs/settings/SPartOptionAppOther.h"

#include "app/controller/CBllMain.h"
#include "app/system/autostart.h"
#include "platform/kit/core/EventArgs.h"
#include "uikit/controls/caption/SCtrlPart.h"

namespace SOUI {

void SPartOptionAppOther::OnInitDialog() {
  setting_ = &CBllMain::GetInstance()->setting;
  hideMain_ = part_->FindChildByName2<SWindow>(L"rdo_hide_main");
  closeMain_ = part_->FindChildByName2<SWindow>(L"rdo_close_main");
  showFlow_ = part_->FindChildByName2<SWindow>(L"check_showFlow");
  countdown_ = part_->FindChildByName2<SWindow>(L"check_enableCountDown");
  autoStart_ = part_->FindChildByName2<SWindow>(L"check_autoOpenApp");
  if (showFlow_) showFlow_->SetCheck(setting_->showFloatingBar != 0);
  if (countdown_) countdown_->SetCheck(setting_->countdownOn != 0);
  if (autoStart_) autoStart_->SetCheck(IsAutoStartEnabled());
  if (closeMain_) closeMain_->SetCheck(setting_->closeAction == 1);
  if (hideMain_) hideMain_->SetCheck(setting_->closeAction == 0);
  for (SWindow* control : {hideMain_, closeMain_, showFlow_, countdown_, autoStart_}) {
    if (control)
      control->GetEventSet()->subscribeEvent(EventCmd::EventID, [this, control](EventArgs*) {
        OnControl(control);
        return true;
      });
  }
}

void SPartOptionAppOther::OnControl(SWindow* sender) {
  if (sender == hideMain_ || sender == closeMain_) {
    setting_->closeAction = closeMain_ && closeMain_->IsChecked() ? 1 : 0;
  } else if (sender == showFlow_) {
    setting_->showFloatingBar = sender->IsChecked() ? 1 : 0;
  } else if (sender == countdown_) {
    setting_->countdownOn = sender->IsChecked() ? 1 : 0;
  } else if (sender == autoStart_) {
    SetAutoStart(sender->IsChecked());
    // An entry that could not be written (one the person masked with a link to a device) is left
    // as it is: the switch shows what holds.
    const bool on = IsAutoStartEnabled();
    if (sender->IsChecked() != on) sender->SetCheck(on);
    setting_->autoStart = on ? 1 : 0;
  }
}

}  // namespace SOUI
