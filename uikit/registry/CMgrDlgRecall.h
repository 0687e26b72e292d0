#pragma once
// The process-wide registry of the program's open modal windows (a stack, newest last) and of its
// long-lived top-level windows. Registered windows stay disabled while any modal window is open;
// GetTopHwnd gives every message box and dialog its parent. The registry owns nothing it lists.
//
// Threading: user-interface thread only; no lock (modal loops nest on that one thread).
#include <vector>

#include "platform/win32/core/types.h"
#include "uikit/registry/IDlgRecall.h"
#include "uikit/registry/recall_results.h"

class CMgrDlgRecall {
 public:
  // How PopDlg treats the modal windows stacked above the one that leaves.
  enum PopMode : int { kPopEndsAbove = 0, kPopLeavesAbove = 1 };

  static CMgrDlgRecall* Instance();

  void AddWnd(HWND hwnd);
  void RemoveWnd(HWND hwnd);
  int PushDlg(IDlgRecall* dlg);
  int PopDlg(IDlgRecall* dlg);
  int PopDlgWithMode(IDlgRecall* dlg, int mode);
  int CloseAllDlgs();
  HWND GetTopHwnd() const;
  void EnableAllWnds(BOOL enable);
  bool IsDlgStackEmpty() const { return dlgs_.empty(); }
  // Whether `dlg` is the one modal window open.
  bool IsOnlyDlg(const IDlgRecall* dlg) const { return dlg && dlgs_.size() == 1 && dlgs_.front() == dlg; }

 private:
  CMgrDlgRecall() = default;

  int mode_ = kPopEndsAbove;
  std::vector<IDlgRecall*> dlgs_;
  std::vector<HWND> wnds_;
};
