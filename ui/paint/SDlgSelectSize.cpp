#include "ui/paint/SDlgSelectSize.h"

#include "platform/kit/core/EventArgs.h"
#include "platform/win32/core/messages.h"
#include "resources/uires.h"
#include "ui/paint/SDlgPaintTool.h"
#include "ui/paint/SDlgSelectColors.h"
#include "ui/paint/paint_tool_rules.h"

namespace SOUI {
namespace {

constexpr const wchar_t* kSizeButtons[] = {L"btn_size_min", L"btn_size_medium", L"btn_size_max"};

}  // namespace

SDlgSelectSize::SDlgSelectSize(SDlgPaintTool* tool) : SDlgHoverBase(UIRES.LAYOUT.dlg_flow_select_size), tool_(tool) {}

BOOL SDlgSelectSize::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                          DWORD msgMapId) {
  if (msg == WM_INITDIALOG) {
    const BOOL handled = SDlgHoverBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
    PlacePopupBesideTool(*this, tool_);
    for (int id = 0; id < kSizeIndexCount; ++id) {
      buttons_[id] = FindChildByName(kSizeButtons[id]);
      if (buttons_[id]) buttons_[id]->SetID(id);
    }
    Refresh();
    return handled;
  }
  return SDlgHoverBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

void SDlgSelectSize::Refresh() {
  const SDlgPaint* paint = tool_ ? tool_->GetPaintWnd() : nullptr;
  const bool textMode = paint && paint->GetPenType() == SPaintBoard::kPenText;
  const int current = tool_ ? tool_->GetSizeIndex() : -1;
  for (int id = 0; id < kSizeIndexCount; ++id) {
    if (!buttons_[id]) continue;
    buttons_[id]->SetAttribute(L"class", SizeButtonClass(textMode, id));
    buttons_[id]->SetCheck(id == current);
    buttons_[id]->Invalidate();
  }
}

BOOL SDlgSelectSize::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() != EventCmd::EventID || !tool_) return SDlgHoverBase::_HandleEvent(evt);
  for (int id = 0; id < kSizeIndexCount; ++id) {
    if (evt->nameFrom != kSizeButtons[id]) continue;
    tool_->SetSizeIndex(id);
    EndDialog(kPicked);
    return TRUE;
  }
  return SDlgHoverBase::_HandleEvent(evt);
}

}  // namespace SOUI
