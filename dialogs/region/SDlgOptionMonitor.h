#pragma once
// "全屏录制": which monitor a full-screen task captures. A live preview of the task's scene above
// a list of the monitors ("显示器1", "显示器2", …). Choosing another monitor applies at once: the
// task's monitor source moves to it and the full-screen mode's canvas takes its size (which
// resizes the current mode's canvas, so the full-screen mode must be current). The change stays
// whichever way the dialog ends: 101 "确定", 102 the close button or the window's close, 100
// through the window registry.
//
// Threading: user-interface thread only.
#include <map>

#include "uikit/host/SDlgBase.h"

class IRecTask;
class IRecSrcMonitor;

namespace SOUI {

class SComboBoxEx;

class SDlgOptionMonitor : public SDlgBase {
 public:
  static constexpr INT_PTR kConfirmed = 101;
  static constexpr INT_PTR kClosed = 102;

  explicit SDlgOptionMonitor(IRecTask* task);

  void OnInitDialog();
  void ApplyMonitor();

  int CloseByRecall() override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  IRecTask* task_;
  IRecSrcMonitor* monitor_;
  std::map<int, RECT> monitorRects_;
  SComboBoxEx* monitorList_ = nullptr;
};

}  // namespace SOUI
