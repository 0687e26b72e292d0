#include "uikit/host/SDlgBase.h"

#include "platform/kit/core/kit_defs.h"
#include "platform/kit/host/owned_windows.h"
#include "platform/win32/core/windows.h"
#include "platform/kit/host/translucency.h"
#include "resources/uires.h"
#include "uikit/host/dlg_mask_query.h"
#include "uikit/host/host_message_steps.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/registry/kit_window_state.h"

namespace SOUI {

SDlgBase::SDlgBase(const std::wstring& layout) : SHostDialog(layout) {}

SDlgBase::~SDlgBase() = default;

SMessageLoop* SDlgBase::GetMsgLoop() { return modal_ ? SHostDialog::GetMsgLoop() : SHostWnd::GetMsgLoop(); }

BOOL SDlgBase::InitFromXml(pugi::xml_node node) {
  themeStyles_.Load(node);
  return SHostDialog::InitFromXml(node);
}

INT_PTR SDlgBase::DoModal(HWND parent) {
  CMgrDlgRecall* registry = CMgrDlgRecall::Instance();
  registry->PushDlg(this);
  HWND owner = parent;
  // Without a compositor the mask's translucency would be solid black over the whole owner.
  if (useMask_ && parent && parent != GetDesktopWindow() && SNativeWnd::FromHwnd(parent) && TranslucencyShows() &&
      ShowMask(parent))
    owner = mask_->m_hWnd;
  modal_ = 1;
  INT_PTR code = SHostDialog::DoModal(owner);
  modal_ = 0;
  // A dialog whose window could not be made never ended; without this it would stay stacked and
  // keep the program's windows disabled. No-op for a dialog that ended.
  registry->PopDlg(this);
  RemoveMask();
  return code;
}

INT_PTR SDlgBase::DoModalTop() { return DoModal(CMgrDlgRecall::Instance()->GetTopHwnd()); }

void SDlgBase::EndDialog(INT_PTR code) {
  if (mask_) KillTimer(kMaskTimerId);
  CMgrDlgRecall::Instance()->PopDlg(this);
  SHostDialog::EndDialog(code);
}

int SDlgBase::CloseByRecall() {
  EndDialog(kDlgClosedByRecall);
  return kDlgClosedByRecall;
}

bool SDlgBase::ShowMask(HWND parent) {
  maskedParent_ = parent;
  CRect rect;
  CSize corner;
  GetMaskRect(rect, corner);
  mask_ = std::make_shared<SDlgBaseWnd>(UIRES.LAYOUTGLOBAL.dlg_mask);
  if (!mask_->Create(parent, rect.left, rect.top, rect.Width(), rect.Height())) {
    // Without its mask the dialog still opens, owned by the parent itself.
    mask_.reset();
    maskedParent_ = nullptr;
    return false;
  }
  if (corner.cx != -1 || corner.cy != -1) {
    if (SWindow* bg = mask_->FindChildByName(kMaskChild))
      bg->SetAttribute(L"round", std::to_wstring(corner.cx) + L"," + std::to_wstring(corner.cy));
  }
  mask_->ShowWindow(SW_SHOWNOACTIVATE);
  EnableKitWindow(parent, FALSE);
  mask_->EnableWindow(FALSE);
  return true;
}

void SDlgBase::RemoveMask() {
  if (!mask_) return;
  mask_->ShowWindow(SW_HIDE);
  mask_->DestroyWindow();
  mask_.reset();
  HWND parent = maskedParent_;
  maskedParent_ = nullptr;
  if (SNativeWnd* wnd = SNativeWnd::FromHwnd(parent)) {
    // Bringing the parent forward also gives it back the keyboard focus.
    wnd->SetForegroundWindow();
    wnd->EnableWindow(TRUE);
  }
}

void SDlgBase::GetMaskRect(CRect& rect, CSize& corner) const {
  SNativeWnd* parent = SNativeWnd::FromHwnd(maskedParent_);
  if (!parent) return;
  // The kit draws a translucent host as a layered window.
  auto* host = dynamic_cast<SHostWnd*>(parent);
  bool layered = (parent->GetExStyle() & WS_EX_LAYERED) || (host && host->IsTranslucent());
  BYTE coverExactly = 0;
  DlgMaskQuery query;
  SendMessageW(maskedParent_, WM_DLG_QUERY_MASK, reinterpret_cast<WPARAM>(&coverExactly),
               reinterpret_cast<LPARAM>(&query));
  corner = CSize(query.cornerWidth, query.cornerHeight);
  rect = parent->GetWindowRect();
  if (query.hasMargins) {
    rect.left -= query.left;
    rect.top -= query.top;
    rect.right += query.right;
    rect.bottom += query.bottom;
  } else if (!layered && !coverExactly) {
    // The mask layout's own inner margin takes this back, so the visible mask lies on the parent.
    rect.left -= kMaskMargin;
    rect.top -= kMaskMargin;
    rect.right += kMaskMargin;
    rect.bottom += kMaskMargin;
  }
}

void SDlgBase::FollowParent() {
  CRect rect;
  CSize corner;
  GetMaskRect(rect, corner);
  if (rect == mask_->GetWindowRect()) return;
  mask_->SetWindowPos(maskedParent_, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER);
}

BOOL SDlgBase::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                    DWORD msgMapId) {
  if (msg == WM_DESTROY) listeners_.Clear();
  if (msg == WM_INITDIALOG) {
    SetTimer(kMaskTimerId, kMaskTimerPeriodMs);
    if (modal_ && aboveToolWindows_ && OwnTopmostWindowShown(GetNativeWidget()))
      SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  }
  if (msg == WM_TIMER && wParam == kMaskTimerId && mask_) {
    FollowParent();
    result = 0;
    return TRUE;
  }
  return ProcessSharedHostMessage<SHostDialog>(*this, listeners_, ownTooltip_, hwnd, msg, wParam, lParam, result,
                                               msgMapId);
}

}  // namespace SOUI
