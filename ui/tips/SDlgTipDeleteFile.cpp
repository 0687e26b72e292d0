#include "ui/tips/SDlgTipDeleteFile.h"

#include <algorithm>

#include "platform/kit/core/kit_defs.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"
#include "uikit/host/nearest_monitor.h"
#include "uikit/pathlines/path_in_control.h"
#include "uikit/pathlines/path_lines.h"
#include "uikit/registry/recall_results.h"

namespace SOUI {
namespace {

constexpr wchar_t kMessageStart[] = L"确认删除视频“";
constexpr wchar_t kFolderMessageStart[] = L"确认从列表中移除文件夹“";
constexpr wchar_t kMessageEnd[] = L"”？";

// A name with characters shown as codes or symbols is laid out whole, as a path is: cut at the
// box's edge, it would hide where a run of such characters ends.
bool ShownInLines(const DeletePrompt& prompt) { return prompt.wholePath || VisibleText(prompt.name) != prompt.name; }

}  // namespace

SDlgTipDeleteFile::SDlgTipDeleteFile(const DeletePrompt& prompt, bool deleteFile)
    : SDlgTipBase(UIRES.LAYOUT.dlg_tip_delete_file, kDlgClosedByRecall),
      start_(prompt.folder ? kFolderMessageStart : kMessageStart),
      message_(start_ + VisibleText(prompt.name) + kMessageEnd),
      path_(ShownInLines(prompt) ? prompt.name : std::wstring()),
      wrap_(ShownInLines(prompt)), offerDeleteFile_(prompt.offerDeleteFile), deleteFile_(deleteFile) {}

void SDlgTipDeleteFile::EndDialog(INT_PTR code) {
  // Every way out, the registry's included, keeps the user's last choice.
  if (chkDelete_) deleteFile_ = chkDelete_->IsChecked();
  SDlgTipBase::EndDialog(code);
}

BOOL SDlgTipDeleteFile::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                             DWORD msgMapId) {
  const BOOL handled = SDlgTipBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  if (msg == WM_INITDIALOG) OnInitDialog();
  return handled;
}

void SDlgTipDeleteFile::OnInitDialog() {
  chkDelete_ = FindChildByName(L"chk_delete");
  if (chkDelete_) {
    chkDelete_->SetCheck(deleteFile_);
    chkDelete_->SetVisible(offerDeleteFile_ ? TRUE : FALSE, TRUE);
  }
  SWindow* text = FindChildByName(L"txt_tip");
  if (text) text->SetWindowText(message_);
  UpdateLayout();
  if (text && wrap_) WrapMessage(text);
}

void SDlgTipDeleteFile::WrapMessage(SWindow* text) {
  // The message is measured at the width the window has on the screen: until it is shown its
  // root may still be as wide as the layout at 100 %, which wraps the text at 150 % into twice
  // the lines.
  CRect rc = GetWindowRect();
  GetRoot()->Move(CRect(0, 0, rc.Width(), rc.Height()));
  UpdateLayout();
  const CRect laidOut = text->GetWindowRect();
  const int oneLine = laidOut.Height();
  if (oneLine <= 0 || laidOut.Width() <= 0) return;
  // As many lines as the monitor leaves room for below the one the layout gives, at most the cap.
  RECT monitor{};
  size_t maxLines = kMostPathLines;
  if (NearestMonitorRect(rc, &monitor)) {
    const int room = (monitor.bottom - monitor.top) - rc.Height();
    maxLines = std::clamp<size_t>(room > 0 ? 1 + room / oneLine : 1, 1, kMostPathLines);
  }
  ShowPathInLines(text, start_, path_, kMessageEnd, laidOut.Width(), maxLines);
  // The window grows by what the lines need beyond the layout's one.
  const int needed = text->GetDesiredSize(laidOut.Width(), -1).cy;
  if (needed <= oneLine) return;
  rc.bottom += needed - oneLine;
  // Centred on its owner as it opened, then moved onto the monitor where it would stand past it.
  RECT owner{};
  if (GetOwner() && ::GetWindowRect(GetOwner(), &owner)) rc.OffsetRect(0, (owner.top + owner.bottom - rc.top - rc.bottom) / 2);
  if (NearestMonitorRect(rc, &monitor)) {
    if (rc.bottom > monitor.bottom) rc.OffsetRect(0, monitor.bottom - rc.bottom);
    if (rc.top < monitor.top) rc.OffsetRect(0, monitor.top - rc.top);
  }
  MoveWindow(rc, TRUE);
  GetRoot()->Move(CRect(0, 0, rc.Width(), rc.Height()));
  UpdateLayout();
}

}  // namespace SOUI
