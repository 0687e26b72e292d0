#include "ui/picker/SDlgOptionSelWindow.h"

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/win32/core/messages.h"
#include "resources/uires.h"
#include "ui/picker/CTaskLoadingThumbnail.h"
#include "uikit/controls/tileview/STileViewEx.h"
#include "uikit/registry/recall_results.h"

namespace SOUI {

SDlgOptionSelWindow::SDlgOptionSelWindow()
    : SDlgBase(UIRES.LAYOUT.dlg_option_select_windows), adapter_(AdoptRef(new CAdapterSelWindow)) {}

SDlgOptionSelWindow::~SDlgOptionSelWindow() { adapter_->CancelThumbnails(); }

int SDlgOptionSelWindow::CloseByRecall() {
  End(kDlgClosedByRecall);
  return kDlgClosedByRecall;
}

BOOL SDlgOptionSelWindow::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                               DWORD msgMapId) {
  switch (msg) {
    case WM_INITDIALOG:
      OnInitDialog();
      break;
    case WM_CLOSE:
      End(kCancelled);
      result = 0;
      return TRUE;
    case WM_THUMBNAIL_READY:
      adapter_->notifyDataSetChanged();
      result = 0;
      return TRUE;
    default:
      break;
  }
  return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

void SDlgOptionSelWindow::OnInitDialog() {
  btnOk_ = FindChildByName(L"btn_ok");
  tvWindows_ = FindChildByName2<STileViewEx>(L"tv_windows");
  if (tvWindows_) {
    tvWindows_->SetAdapter(adapter_);
    tvWindows_->UpdateMarginSize(true);
  }
  if (btnOk_) btnOk_->EnableWindow(FALSE, TRUE);
  adapter_->Refresh(m_hWnd);
  initialised_ = true;
}

BOOL SDlgOptionSelWindow::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() == EventTVSelChanged::EventID && evt->nameFrom == L"tv_windows") {
    OnSelChanged();
    return TRUE;
  }
  if (evt->GetEventID() != EventCmd::EventID) return SDlgBase::_HandleEvent(evt);
  const std::wstring& name = evt->nameFrom;
  if (name == L"btn_update") OnRefresh();
  else if (name == L"btn_ok") OnOk();
  else if (name == L"btn_close") End(kCancelled);
  else return SDlgBase::_HandleEvent(evt);
  return TRUE;
}

void SDlgOptionSelWindow::OnSelChanged() {
  if (!initialised_ || !tvWindows_ || tvWindows_->GetSel() < 0 || adapter_->getCount() < 1) return;
  if (btnOk_) btnOk_->EnableWindow(TRUE, TRUE);
  adapter_->SetSelectedIndex(tvWindows_->GetSel());
  adapter_->notifyDataSetChanged();
}

void SDlgOptionSelWindow::OnRefresh() {
  adapter_->Refresh(m_hWnd);
  const int selected = adapter_->GetSelectedIndex();
  if (tvWindows_) tvWindows_->SetSel(selected);
  if (btnOk_) btnOk_->EnableWindow(selected >= 0 ? TRUE : FALSE, TRUE);
}

void SDlgOptionSelWindow::OnOk() {
  adapter_->CancelThumbnails();
  // The view's selection and the adapter's agree but for a refresh that lost the window.
  if (adapter_->GetSelectedIndex() < 0) return;
  EndDialog(kChosen);
}

void SDlgOptionSelWindow::End(INT_PTR code) {
  adapter_->CancelThumbnails();
  EndDialog(code);
}

}  // namespace SOUI
