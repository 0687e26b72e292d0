#include "dialogs/settings/SPartOptionAppVideo.h"

#include "app/controller/CBllMain.h"
#include "dialogs/settings/SDlgOptionApp.h"
#include "dialogs/settings/click_color.h"
#include "platform/kit/core/EventArgs.h"
#include "ui/keystroke/SDlgTipKeyboardMouse.h"
#include "uikit/controls/caption/SCtrlPart.h"
#include "uikit/picker/CDlgColorSel.h"

namespace SOUI {
namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
constexpr wchar_t kSwatchColorAttribute[] = L"colorBkgnd";

void ShowColor(SWindow* swatch, int color) {
  if (!swatch) return;
  swatch->SetAttribute(kSwatchColorAttribute, ClickColorAttribute(color));
  swatch->Invalidate();
}

}  // namespace

void SPartOptionAppVideo::OnInitDialog() {
  setting_ = &CBllMain::GetInstance()->setting;
  showCursor_ = part_->FindChildByName2<SWindow>(L"check_showCursor");
  clickEffect_ = part_->FindChildByName2<SWindow>(L"check_show_click_effect");
  colorLeft_ = part_->FindChildByName2<SWindow>(L"win_colorLeftButton");
  colorRight_ = part_->FindChildByName2<SWindow>(L"win_colorRightButton");
  showKeyboard_ = part_->FindChildByName2<SWindow>(L"check_show_keyboard");
  optionKeyboard_ = part_->FindChildByName2<SWindow>(L"btn_option_keyboard");
  showWatermark_ = part_->FindChildByName2<SWindow>(L"check_show_wtmrk");
  optionWatermark_ = part_->FindChildByName2<SWindow>(L"btn_option_wtmrk");
  Subscribe(showCursor_, &SPartOptionAppVideo::OnShowCursor);
  Subscribe(clickEffect_, &SPartOptionAppVideo::OnClickEffect);
  Subscribe(colorLeft_, &SPartOptionAppVideo::OnPickColor);
  Subscribe(colorRight_, &SPartOptionAppVideo::OnPickColor);
  Subscribe(showKeyboard_, &SPartOptionAppVideo::OnShowKeyboard);
  Subscribe(optionKeyboard_, &SPartOptionAppVideo::OnOptionKeyboard);
  Subscribe(showWatermark_, &SPartOptionAppVideo::OnShowWatermark);
  Subscribe(optionWatermark_, &SPartOptionAppVideo::OnOptionWatermark);
  RefreshControls();
  initialised_ = true;
}

void SPartOptionAppVideo::Subscribe(SWindow* control, void (SPartOptionAppVideo::*handler)(SWindow*)) {
  if (control)
    control->GetEventSet()->subscribeEvent(EventCmd::EventID, [this, control, handler](EventArgs*) {
      (this->*handler)(control);
      return true;
    });
}

void SPartOptionAppVideo::RefreshControls() {
  if (showCursor_) showCursor_->SetCheck(setting_->cursorOn != 0);
  if (clickEffect_) clickEffect_->SetCheck(setting_->clickEffectOn != 0);
  ShowColor(colorLeft_, setting_->leftClickColor);
  ShowColor(colorRight_, setting_->rightClickColor);
  if (showKeyboard_) showKeyboard_->SetCheck(GetKeyMouseTipWnd()->IsEnable());
  if (showWatermark_) showWatermark_->SetCheck(setting_->watermarkOn != 0);
}

void SPartOptionAppVideo::OnShowCursor(SWindow* box) {
  setting_->cursorOn = box->IsChecked() ? 1 : 0;
  CBllMain::GetInstance()->record.modes.SetCaptureCursor(box->IsChecked());
}

void SPartOptionAppVideo::OnClickEffect(SWindow* box) {
  if (!initialised_) return;
  CMgrMode& modes = CBllMain::GetInstance()->record.modes;
  modes.SetClickAnimation(kLeftButton, box->IsChecked());
  modes.SetClickAnimation(kRightButton, box->IsChecked());
  setting_->clickEffectOn = box->IsChecked() ? 1 : 0;
}

void SPartOptionAppVideo::OnPickColor(SWindow* swatch) {
  const int button = swatch == colorLeft_ ? kLeftButton : kRightButton;
  int& stored = button == kLeftButton ? setting_->leftClickColor : setting_->rightClickColor;
  CDlgColorSel picker;
  picker.SetColor(static_cast<COLORREF>(stored));
  picker.SetFullOpen();
  auto* dialog = static_cast<SDlgOptionApp*>(GetHost());
  if (!picker.DoModal(dialog->m_hWnd)) return;
  stored = MergePickedColor(stored, picker.GetColor());
  ShowColor(swatch, stored);
  CBllMain::GetInstance()->record.modes.SetClickColors(button, stored);
}

void SPartOptionAppVideo::OnShowKeyboard(SWindow* box) {
  SDlgTipKeyboardMouse* display = GetKeyMouseTipWnd();
  display->SetEnable(box->IsChecked());
  display->Relayout();
}

void SPartOptionAppVideo::OnShowWatermark(SWindow* box) { setting_->watermarkOn = box->IsChecked() ? 1 : 0; }

void SPartOptionAppVideo::OnOptionKeyboard(SWindow*) { CBllMain::GetInstance()->ShowKeyboardOptionDlg(); }

void SPartOptionAppVideo::OnOptionWatermark(SWindow*) { CBllMain::GetInstance()->EditWatermarks(); }

}  // namespace SOUI
