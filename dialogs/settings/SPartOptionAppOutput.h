#pragma once
// The "输出" page: where recordings go; the video, audio and screenshot formats; video quality,
// size and frame rate; the sample rate and quality of sound; hardware encoding and the
// compatibility mode for several adapters and monitors. Each choice is stored at once; the frame
// rate and the compatibility mode also act on the running engine at once, the rest is read when
// the next recording is prepared. An audio format change keeps the nearest sample rate and
// quality the new format offers.
//
// Threading: user-interface thread only.
#include <map>
#include <string>

#include "uikit/controls/caption/ISCtrlPartHandler.h"

class CFileSetting;

namespace SOUI {

class SComboBoxEx;
class SDlgOptionApp;
class SEdit;

class SPartOptionAppOutput : public ISCtrlPartHandler {
 public:
  SPartOptionAppOutput(SDlgOptionApp* dialog, SCtrlPart* part);

  void OnInitDialog() override;
  void OnCommand(UINT, UINT, LPARAM) override {}
  LRESULT OnMessage(UINT, WPARAM, LPARAM) override { return 0; }
  void OnCopyData(WPARAM, LPARAM) override {}

  void RefreshControls();
  // The folder picker; a chosen folder stores "<folder>/Velmaris(联运版)".
  void ShowOutDir();
  void OnSelectDir();
  void OnOpenDir();
  void OnAudioFormatChanged();
  // Stores the rate and, when it differs from the engine's, resets the engine's video to it.
  void OnFrameRateChanged();

 private:
  void FillLists();
  void Subscribe(SWindow* control, int eventId, void (SPartOptionAppOutput::*handler)());
  void OnHardwareEncoding();
  void OnMonitorCompatible();
  void OnVideoFormat();
  void OnImageFormat();
  void OnVideoQuality();
  void OnAudioQuality();
  void OnResolution();
  void OnSampleRate();
  void RebuildSampleRates();
  void RebuildAudioQualities();

  std::map<int, std::wstring> sampleRateTexts_;
  CFileSetting* setting_ = nullptr;
  SEdit* editDir_ = nullptr;
  SWindow* selectDir_ = nullptr;
  SWindow* openDir_ = nullptr;
  SWindow* hardwareEncoding_ = nullptr;
  SWindow* monitorCompatible_ = nullptr;
  SComboBoxEx* videoFormat_ = nullptr;
  SComboBoxEx* imageFormat_ = nullptr;
  SComboBoxEx* audioFormat_ = nullptr;
  SComboBoxEx* videoQuality_ = nullptr;
  SComboBoxEx* audioQuality_ = nullptr;
  SComboBoxEx* resolution_ = nullptr;
  SComboBoxEx* sampleRate_ = nullptr;
  SComboBoxEx* frameRate_ = nullptr;
  bool initialised_ = false;
};

}  // namespace SOUI
