#include "dialogs/keyboard/SDlgOptionKeyboard.h"

#include <cmath>

#include "dialogs/keyboard/key_colors.h"
#include "platform/kit/controls/basic/SProgress.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/dialogs/choose_font.h"
#include "platform/kit/render/kit_color.h"
#include "resources/uires.h"
#include "ui/keystroke/SDlgTipKeyboardMouse.h"
#include "ui/keystroke/key_text_style.h"
#include "uikit/picker/CDlgColorSel.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace SOUI {
namespace {

constexpr DWORD kChooseFontSize = 60;  // the record's size in the 32-bit layout
constexpr DWORD kChooseFontFlags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_APPLY;

COLORREF SwatchColor(DWORD argb) {
  return RGBA(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
              static_cast<int>(argb & 0xFF), 0xFF);
}

std::wstring PercentText(int percent) { return std::to_wstring(percent) + L"%"; }

}  // namespace

SDlgOptionKeyboard::SDlgOptionKeyboard()
    : SDlgOption(UIRES.LAYOUT.dlg_option_keyboard), display_(GetKeyMouseTipWnd()) {}

BOOL SDlgOptionKeyboard::_HandleEvent(EventArgs* evt) {
  const std::wstring& name = evt->nameFrom;
  if (evt->GetEventID() == EventSliderPos::EventID && name == L"slider_alpha") {
    display_->GetFileKeyboard().alphaBkgnd = static_cast<EventSliderPos*>(evt)->nPos / 100.0f;
    RefreshPreview();
    return TRUE;
  }
  if (evt->GetEventID() != EventCmd::EventID) return SDlgOption::_HandleEvent(evt);
  if (name == L"btn_save") EndDialog(kSaved);
  else if (name == L"btn_select_font") OnSelectFont();
  else if (name == L"wnd_select_color") OnSelectColor();
  else return SDlgOption::_HandleEvent(evt);
  return TRUE;
}

void SDlgOptionKeyboard::OnInitDialog() {
  preview_ = FindChildByName(L"win_preview");
  selectColor_ = FindChildByName(L"wnd_select_color");
  txtAlpha_ = FindChildByName(L"txt_alpha");
  sliderAlpha_ = FindChildByName(L"slider_alpha");
  RefreshPreview();
}

void SDlgOptionKeyboard::OnSelectFont() {
  CFileKeyboard& style = display_->GetFileKeyboard();
  CHOOSEFONTW& cf = style.chooseFont;
  cf.lStructSize = kChooseFontSize;
  cf.hDC = nullptr;
  cf.hInstance = nullptr;  // no module holds dialog templates here
  cf.lpLogFont = &style.logFont;
  cf.hwndOwner = m_hWnd;
  cf.Flags = kChooseFontFlags;
  ChooseFontW(&cf);
  RefreshPreview();
}

void SDlgOptionKeyboard::OnSelectColor() {
  DWORD& background = display_->GetFileKeyboard().colorBkgnd;
  CDlgColorSel picker;
  picker.SetFullOpen();
  picker.SetColor(BackgroundToPickerColor(background));
  if (picker.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd())) background = PickerColorToBackground(picker.GetColor());
  RefreshPreview();
}

void SDlgOptionKeyboard::RefreshPreview() {
  const CFileKeyboard& style = display_->GetFileKeyboard();
  display_->Relayout();
  // Rounded: a position of 29 is stored as 0.29f, a hair under 29 hundredths.
  const int percent = static_cast<int>(std::lround(style.alphaBkgnd * 100));
  if (selectColor_) selectColor_->GetStyle().crBkgnd = SwatchColor(style.colorBkgnd);
  if (auto* slider = dynamic_cast<SProgress*>(sliderAlpha_)) {
    slider->GetEventSet()->setMutedState(true);
    slider->SetValue(percent);
    slider->GetEventSet()->setMutedState(false);
  }
  if (txtAlpha_) txtAlpha_->SetWindowText(PercentText(percent));
  ApplyKeyTextStyle(preview_, style, true);
  Invalidate();
}

}  // namespace SOUI
