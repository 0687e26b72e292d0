#pragma once
// The camera recording window: while the camera mode records, the main window steps aside and
// this window shows the recorded camera scene with a small record bar of its own (elapsed time,
// bytes written against the free space of the output's drive, pause or resume, stop, and the
// microphone and system-sound volumes). It refreshes the bar every 500 ms while shown; the system
// cannot close it (its close box and Alt+F4 do nothing): the camera mode hides it when the
// recording ends and closes it with WM_CLOSE, which destroys the window and the object.
//
// Use: made by the record views without parent; the mode sends it WM_INITDIALOG, then SetTask and
// ShowPreview.
//
// Threading: user-interface thread only.
#include "uikit/host/SDlgBaseWnd.h"

class IModeBuilder;
class IRecTask;

namespace SOUI {

class SRealWndEx;

class SDlgDShow : public SDlgBaseWnd {
 public:
  static constexpr UINT_PTR kRecordStateTimer = 100;
  static constexpr UINT kRecordStatePeriodMs = 500;

  SDlgDShow();

  HWND Create();
  // Shows the window sized to the mode's canvas plus its bar, centred, refreshing; or hides it.
  void ShowPreview(bool show);
  void SetTask(IRecTask* task);
  void UpdateRecordState();
  void UpdateVolumeButtons();

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;
  void OnFinalMessage(HWND hwnd) override;

 private:
  void OnInitDialog();
  void StartOrResume();
  void OpenVolume(SWindow* button);

  IModeBuilder* builder_ = nullptr;
  SRealWndEx* player_ = nullptr;
  SWindow* fileSize_ = nullptr;
  SWindow* duration_ = nullptr;
  SWindow* btnStart_ = nullptr;
  SWindow* btnStop_ = nullptr;
  SWindow* btnMicrophone_ = nullptr;
  SWindow* btnSystem_ = nullptr;
  bool initialised_ = false;
};

}  // namespace SOUI
