#include "uikit/picker/CDlgColorSel.h"

#include "platform/win32/core/messages.h"
#include "platform/win32/core/windows.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/registry/recall_results.h"

namespace {

constexpr DWORD kChooseColorSize = 36;  // the record's size in the 32-bit layout
constexpr COLORREF kCustomStart = 0x00FFFFFF;

}  // namespace

CDlgColorSel::CDlgColorSel() {
  custom_.fill(kCustomStart);
  cc_.lStructSize = kChooseColorSize;
  cc_.Flags = CC_RGBINIT;
  cc_.lpCustColors = custom_.data();
}

void CDlgColorSel::SetCustomColor(int index, COLORREF color) {
  if (index < 0 || index >= kCustomColorCount) return;
  custom_[index] = color;
}

UINT_PTR CDlgColorSel::OnHook(HWND hwnd, UINT msg, WPARAM, LPARAM lParam) {
  // The dialog reports no handle of its own: the hook is where the picker learns its window.
  if (msg == WM_INITDIALOG) {
    auto* cc = reinterpret_cast<CHOOSECOLORW*>(lParam);
    reinterpret_cast<CDlgColorSel*>(cc->lCustData)->hwnd_ = hwnd;
  }
  return 0;
}

int CDlgColorSel::DoModal(HWND owner) {
  cc_.hwndOwner = owner;
  cc_.Flags |= CC_ENABLEHOOK;
  cc_.lpfnHook = &CDlgColorSel::OnHook;
  cc_.lCustData = reinterpret_cast<LPARAM>(this);
  cancelled_ = false;
  CMgrDlgRecall::Instance()->PushDlg(this);
  const BOOL chosen = ChooseColorW(&cc_);
  CMgrDlgRecall::Instance()->PopDlg(this);
  hwnd_ = nullptr;
  return cancelled_ ? 0 : chosen;
}

int CDlgColorSel::CloseByRecall() {
  cancelled_ = true;
  if (hwnd_) SendMessageW(hwnd_, WM_CLOSE, 0, 0);
  return kDlgClosedByRecall;
}
