#pragma once
// The record bar under the main window's caption: the start, pause, continue and stop buttons
// with their hotkeys in the tooltips, the elapsed time, the size of the file being written with
// the free space left beside it, and the volume controls. While the time display runs it ticks
// once per elapsed second: the size text, then the controller's limit check, so a paused
// recording checks nothing. A control missing from the layout skips its steps.
//
// Threading: user-interface thread only.
#include <cstdint>
#include <string>

#include "foundation/tasks/CMgrTask.h"
#include "uikit/controls/caption/ISCtrlPartHandler.h"

class CFileSetting;
class IModeBuilder;

namespace SOUI {
class SSliderBar;
class STimerWnd;
}  // namespace SOUI

class SPartRecordBar : public SOUI::ISCtrlPartHandler {
 public:
  SPartRecordBar(void* owner, SOUI::SCtrlPart* part);

  void OnInitDialog() override;
  void OnCommand(UINT code, UINT id, LPARAM lParam) override;
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnCopyData(WPARAM wParam, LPARAM lParam) override;

  // The volume controls from the settings, then the size text.
  void UpdateFromMode(CFileSetting& setting);
  // Buttons, tooltips and the time display for the builder's output, then the size text.
  void UpdateButtonTexts(IModeBuilder* builder, CFileSetting& setting);
  void ShowFileSize(IModeBuilder* builder, CFileSetting& setting);
  // The time display back at 0 (after a recording).
  void ResetRecordTime();

 private:
  void UpdateVolumePictures();
  void OnVolumeMoved();
  void OnTick(int seconds);
  SOUI::SWindow* Find(const wchar_t* name) { return FindChildByName(name); }

  SOUI::SWindow* txtMicrophone_ = nullptr;
  SOUI::SWindow* txtSystemVoice_ = nullptr;
  SOUI::SWindow* txtFileSize_ = nullptr;
  SOUI::SWindow* wndStart_ = nullptr;
  SOUI::SWindow* btnStart_ = nullptr;
  SOUI::SWindow* btnPause_ = nullptr;
  SOUI::SWindow* btnContinue_ = nullptr;
  SOUI::SWindow* btnStop_ = nullptr;
  SOUI::SWindow* btnMicrophone_ = nullptr;
  SOUI::SWindow* btnSystemVoice_ = nullptr;
  SOUI::SSliderBar* microphoneVolume_ = nullptr;
  SOUI::SSliderBar* systemVolume_ = nullptr;
  SOUI::STimerWnd* recordDuration_ = nullptr;
  CMgrTask taskPool_;
};
