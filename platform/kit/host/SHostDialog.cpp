#include "platform/kit/host/SHostDialog.h"

#include "platform/kit/host/keyboard_handover.h"
#include "platform/kit/host/owned_windows.h"
#include "platform/win32/core/windows.h"

namespace SOUI {

SHostDialog::SHostDialog(const std::wstring& layout) : SHostWnd(layout) {}

SHostDialog::~SHostDialog() = default;

SMessageLoop* SHostDialog::GetMsgLoop() { return modalLoop_ ? modalLoop_.get() : SHostWnd::GetMsgLoop(); }

INT_PTR SHostDialog::DoModal(HWND owner) {
  SNativeWnd* ownerWnd = SNativeWnd::FromHwnd(owner);
  // A dialog that deletes itself after its last message stays whole until this returns.
  EnterUse();
  // The loop exists before the window so that the window's filters (its tooltip) join it.
  modalLoop_ = std::make_unique<SMessageLoop>();
  if (!m_hWnd && !Create(owner, WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0, 0)) {
    modalLoop_.reset();
    LeaveUse();
    return -1;
  }
  bool ownerWasEnabled = ownerWnd && ownerWnd->IsWindowEnabled();
  if (ownerWasEnabled) ownerWnd->EnableWindow(FALSE);
  CenterWindow(owner);
  SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(m_hWnd), 0);
  if (m_hWnd) {
    MarkModal(GetNativeWidget(), true);
    ShowWindow(SW_SHOWNORMAL);
    code_ = modalLoop_->Run();
    // The click that ended the loop may have left the pointer with this window (a popup that
    // holds it takes it back at each release): kept, it would swallow the next press anywhere.
    if (GetCapture() == m_hWnd) ReleaseCapture();
  }
  if (m_hWnd) MarkModal(GetNativeWidget(), false);
  const bool ownerBack = ownerWasEnabled && SNativeWnd::FromHwnd(owner) == ownerWnd;
  if (ownerBack) ownerWnd->EnableWindow(TRUE);
  if (m_hWnd) {
    SNativeWnd* heir = ownerBack ? ownerWnd : SNativeWnd::FromHwnd(keyboardHeir_);
    if (heir) HandKeyboardOver(GetNativeWidget(), heir->GetNativeWidget());
  }
  if (ownerBack) ownerWnd->SetForegroundWindow();
  if (m_hWnd) {
    ShowWindow(SW_HIDE);
    DestroyWindow();
  }
  modalLoop_.reset();
  const INT_PTR code = code_;
  LeaveUse();
  return code;
}

void SHostDialog::EndDialog(INT_PTR code) {
  code_ = code;
  if (modalLoop_) modalLoop_->Quit(static_cast<int>(code));
}

BOOL SHostDialog::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                       DWORD msgMapId) {
  if (msg == WM_CLOSE) {
    EndDialog(IDCANCEL);
    result = 0;
    return TRUE;
  }
  // A dialog destroyed without EndDialog ends its loop too, so that DoModal gives its owner back.
  if (msg == WM_DESTROY && modalLoop_) modalLoop_->Quit(static_cast<int>(code_));
  return SHostWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL SHostDialog::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() != EventCmd::EventID) return FALSE;
  int id = evt->idFrom;
  if (id == IDOK || id == IDCANCEL || id == IDCLOSE) {
    EndDialog(id);
    return TRUE;
  }
  return FALSE;
}

BOOL SHostDialog::OnDialogKey(UINT vk) {
  int id = vk == VK_RETURN ? IDOK : vk == VK_ESCAPE ? IDCANCEL : 0;
  if (!id) return FALSE;
  SWindow* target = FindChildByID(id);
  if (!target || !target->IsVisible(TRUE) || target->IsDisabled(TRUE)) return FALSE;
  target->FireCommand();
  return TRUE;
}

}  // namespace SOUI
