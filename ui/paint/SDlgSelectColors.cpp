#include "ui/paint/SDlgSelectColors.h"

#include "platform/kit/core/EventArgs.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"
#include "ui/paint/SDlgPaintTool.h"
#include "ui/paint/paint_tool_rules.h"

namespace SOUI {

void PlacePopupBesideTool(SHostWnd& popup, const SDlgPaintTool* tool) {
  if (!tool || !tool->m_hWnd) return;
  const CRect own = popup.GetWindowRect();
  const CRect rc = PopupRectLeftOf(tool->GetWindowRect(), CSize(own.Width(), own.Height()), popup.GetScale());
  popup.SetWindowPos(HWND_TOPMOST, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE);
}

SDlgSelectColors::SDlgSelectColors(SDlgPaintTool* tool)
    : SDlgHoverBase(UIRES.LAYOUT.dlg_flow_select_color), tool_(tool) {}

BOOL SDlgSelectColors::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                            DWORD msgMapId) {
  if (msg == WM_INITDIALOG) {
    const BOOL handled = SDlgHoverBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
    PlacePopupBesideTool(*this, tool_);
    return handled;
  }
  return SDlgHoverBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL SDlgSelectColors::_HandleEvent(EventArgs* evt) {
  const int id = evt->idFrom;
  if (evt->GetEventID() != EventCmd::EventID || id < kFirstSwatch || id > kLastSwatch || !tool_)
    return SDlgHoverBase::_HandleEvent(evt);
  SWindow* swatch = FindChildByID(id);
  SDlgPaint* paint = tool_->GetPaintWnd();
  if (swatch && paint) paint->SetPenColor(swatch->GetStyle().crBkgnd);
  tool_->UpdateState();
  EndDialog(kPicked);
  return TRUE;
}

}  // namespace SOUI
