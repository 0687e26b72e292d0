#pragma once
// The "画面" page: the cursor in recordings, the mouse-click effect and its two colours, the live
// keystroke display, the watermark switch, and the buttons that open the keystroke options and
// the watermark dialog. Cursor, click effect and colours reach every mode's capture sources at
// once.
//
// Threading: user-interface thread only.
#include "uikit/controls/caption/ISCtrlPartHandler.h"

class CFileSetting;

namespace SOUI {

class SDlgOptionApp;

class SPartOptionAppVideo : public ISCtrlPartHandler {
 public:
  SPartOptionAppVideo(SDlgOptionApp* dialog, SCtrlPart* part) : ISCtrlPartHandler(dialog, part) {}

  void OnInitDialog() override;
  void OnCommand(UINT, UINT, LPARAM) override {}
  LRESULT OnMessage(UINT, WPARAM, LPARAM) override { return 0; }
  void OnCopyData(WPARAM, LPARAM) override {}

  void RefreshControls();
  // The colour picker on the swatch's colour; a confirmed colour keeps the stored alpha.
  void OnPickColor(SWindow* swatch);

 private:
  void Subscribe(SWindow* control, void (SPartOptionAppVideo::*handler)(SWindow*));
  void OnShowCursor(SWindow* box);
  void OnClickEffect(SWindow* box);
  void OnShowKeyboard(SWindow* box);
  void OnShowWatermark(SWindow* box);
  void OnOptionKeyboard(SWindow*);
  void OnOptionWatermark(SWindow*);

  CFileSetting* setting_ = nullptr;
  SWindow* showCursor_ = nullptr;
  SWindow* clickEffect_ = nullptr;
  SWindow* colorLeft_ = nullptr;
  SWindow* colorRight_ = nullptr;
  SWindow* showKeyboard_ = nullptr;
  SWindow* optionKeyboard_ = nullptr;
  SWindow* showWatermark_ = nullptr;
  SWindow* optionWatermark_ = nullptr;
  bool initialised_ = false;
};

}  // namespace SOUI
