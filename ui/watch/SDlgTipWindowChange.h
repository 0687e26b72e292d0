#pragma once
// The window mode's warning that a recorded window must keep its size, in two forms.
// The warning: a modal question before each start, 1 (OK) to go on, 8 when closed, 100 when the
// window registry closed it. Every warning counts down "window_tip_size_change_time"; once it has
// run out the "不再提示" box is offered, and ticking it turns the warning off.
// The watcher: made hidden without a parent for a whole recording; Observe starts a CTaskObserve
// on the recorded window, and each change it reports shows the window topmost, centred over the
// recorded window's frame (over the primary monitor when the window is minimised or gone).
// "继续录制", the close button and the window's close hide it; "停止录制" asks the main window
// given at construction to stop the recording (command 103), leaving the window open.
//
// Threading: user-interface thread only; the watching task runs on the window's own pool.
#include "foundation/tasks/CMgrTask.h"
#include "uikit/host/SDlgBase.h"

class CFileSetting;
class IRecSrcWindow;

namespace SOUI {

class SDlgTipWindowChange : public SDlgBase {
 public:
  static constexpr INT_PTR kOk = 1;
  static constexpr INT_PTR kClosed = 8;
  static constexpr UINT kCommandStop = 103;

  SDlgTipWindowChange(bool watching, CFileSetting& setting, HWND mainWindow);
  ~SDlgTipWindowChange() override;

  // With start: watches the source's window from now on (in place of what was watched); without:
  // stops watching.
  void Observe(bool start, IRecSrcWindow* source);

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  void OnInitDialog();
  void OnChanged(HWND window);
  // Watching: hides; the warning: ends with 8.
  void OnClose();

  bool watching_;
  CFileSetting& setting_;
  HWND mainWindow_;
  SWindow* tabMain_ = nullptr;
  SWindow* chkShow_ = nullptr;
  CMgrTask tasks_;
};

}  // namespace SOUI
