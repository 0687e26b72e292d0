#include "ui/camera/SDlgSelectVolume.h"

#include "app/controller/CBllMain.h"
#include "platform/kit/controls/basic/SSliderBar.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/win32/core/messages.h"
#include "resources/uires.h"

namespace SOUI {
namespace {

constexpr int kGapAboveButton = 5;

}  // namespace

SDlgSelectVolume::SDlgSelectVolume(SWindow* button, bool microphone)
    : SDlgHoverBase(UIRES.LAYOUT.dlg_flow_volume), button_(button), microphone_(microphone) {}

void SDlgSelectVolume::PlaceAboveButton() {
  SNativeWnd* owner = button_ ? SNativeWnd::FromHwnd(button_->GetHostHwnd()) : nullptr;
  if (!owner) return;
  CRect button = button_->GetWindowRect();
  owner->ClientToScreen(&button);
  const CRect rc = GetWindowRect();
  const int gap = static_cast<int>(GetScale() * kGapAboveButton / 100.0 + 0.5);
  SetWindowPos(nullptr, button.left + (button.Width() - rc.Width()) / 2, button.top - gap - rc.Height(), rc.Width(),
               rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL SDlgSelectVolume::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                            DWORD msgMapId) {
  if (msg == WM_INITDIALOG) {
    // The kit's vertical slider grows upwards: its value is the volume itself.
    const CFileSetting& setting = CBllMain::GetInstance()->setting;
    if (auto* slider = FindChildByName2<SSliderBar>(L"sldr_volume"))
      slider->SetValue(static_cast<int>((microphone_ ? setting.microphoneVolume : setting.systemSoundVolume) * 100));
    PlaceAboveButton();
  }
  return SDlgHoverBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL SDlgSelectVolume::_HandleEvent(EventArgs* evt) {
  auto* moved = evt->GetEventID() == EventSliderPos::EventID ? static_cast<EventSliderPos*>(evt) : nullptr;
  if (!moved) return SDlgHoverBase::_HandleEvent(evt);
  CBllMain* main = CBllMain::GetInstance();
  const float volume = static_cast<float>(moved->nPos) / 100.0f;
  main->record.SetAudioVolumes(microphone_ ? volume : main->setting.microphoneVolume,
                               microphone_ ? main->setting.systemSoundVolume : volume);
  return TRUE;
}

}  // namespace SOUI
