#pragma once
// The "更多" page: what closing the main window does, the floating ball while recording, the
// countdown before a recording, and starting with the session. The start box shows whether the
// session's autostart entry exists, whatever the settings remember, and writes or removes it.
//
// Threading: user-interface thread only.
#include "uikit/controls/caption/ISCtrlPartHandler.h"

class CFileSetting;

namespace SOUI {

class SDlgOptionApp;

class SPartOptionAppOther : public ISCtrlPartHandler {
 public:
  SPartOptionAppOther(SDlgOptionApp* dialog, SCtrlPart* part) : ISCtrlPartHandler(dialog, part) {}

  void OnInitDialog() override;
  void OnCommand(UINT, UINT, LPARAM) override {}
  LRESULT OnMessage(UINT, WPARAM, LPARAM) override { return 0; }
  void OnCopyData(WPARAM, LPARAM) override {}

 private:
  void OnControl(SWindow* sender);

  CFileSetting* setting_ = nullptr;
  SWindow* hideMain_ = nullptr;
  SWindow* closeMain_ = nullptr;
  SWindow* showFlow_ = nullptr;
  SWindow* countdown_ = nullptr;
  SWindow* autoStart_ = nullptr;
};

}  // namespace SOUI
