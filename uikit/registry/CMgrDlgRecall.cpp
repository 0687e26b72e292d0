#include "uikit/registry/CMgrDlgRecall.h"

#include <algorithm>

#include "platform/kit/core/kit_defs.h"
#include "platform/win32/core/windows.h"
#include "uikit/registry/kit_window_state.h"

CMgrDlgRecall* CMgrDlgRecall::Instance() {
  static CMgrDlgRecall* instance = new CMgrDlgRecall;  // lives as long as the process
  return instance;
}

void CMgrDlgRecall::AddWnd(HWND hwnd) {
  if (std::find(wnds_.begin(), wnds_.end(), hwnd) != wnds_.end()) return;
  wnds_.push_back(hwnd);
  if (!dlgs_.empty()) EnableKitWindow(hwnd, FALSE);
}

void CMgrDlgRecall::RemoveWnd(HWND hwnd) {
  auto it = std::find(wnds_.begin(), wnds_.end(), hwnd);
  if (it == wnds_.end()) return;
  EnableKitWindow(hwnd, TRUE);
  wnds_.erase(it);
}

int CMgrDlgRecall::PushDlg(IDlgRecall* dlg) {
  if (dlg) dlgs_.push_back(dlg);
  if (!dlgs_.empty()) EnableAllWnds(FALSE);
  return kDlgRecallDone;
}

int CMgrDlgRecall::PopDlg(IDlgRecall* dlg) {
  auto at = std::find(dlgs_.begin(), dlgs_.end(), dlg);
  if (!dlg || at == dlgs_.end()) return kDlgClosedByRecall;
  std::vector<IDlgRecall*> above(at + 1, dlgs_.end());
  if (mode_ == kPopEndsAbove) {
    // Cut first: the windows ended below find themselves gone from the stack when they pop.
    dlgs_.erase(at, dlgs_.end());
    for (auto it = above.rbegin(); it != above.rend(); ++it)
      if (IsWindow((*it)->GetHwnd())) (*it)->CloseByRecall();
  } else if (mode_ == kPopLeavesAbove) {
    dlgs_.erase(at);
  }
  if (dlgs_.empty()) EnableAllWnds(TRUE);
  return kDlgClosedByRecall;
}

int CMgrDlgRecall::PopDlgWithMode(IDlgRecall* dlg, int mode) {
  int saved = mode_;
  mode_ = mode;
  int result = PopDlg(dlg);
  mode_ = saved;
  return result;
}

int CMgrDlgRecall::CloseAllDlgs() {
  if (dlgs_.empty()) return kDlgClosedByRecall;
  // Each window ended here leaves the stack while this walks it, so walk a copy, newest first,
  // and skip entries that an earlier close has already taken off.
  const std::vector<IDlgRecall*> stacked = dlgs_;
  for (auto it = stacked.rbegin(); it != stacked.rend(); ++it)
    if (std::find(dlgs_.begin(), dlgs_.end(), *it) != dlgs_.end()) (*it)->CloseByRecall();
  return kDlgRecallDone;
}

HWND CMgrDlgRecall::GetTopHwnd() const {
  for (auto it = dlgs_.rbegin(); it != dlgs_.rend(); ++it) {
    HWND hwnd = (*it)->GetHwnd();
    if (IsKitWindowShown(hwnd)) return hwnd;
  }
  for (auto it = wnds_.rbegin(); it != wnds_.rend(); ++it)
    if (IsKitWindowShown(*it)) return *it;
  return GetDesktopWindow();
}

void CMgrDlgRecall::EnableAllWnds(BOOL enable) {
  for (HWND hwnd : wnds_) EnableKitWindow(hwnd, enable);
}
