#pragma once
// The "快捷键" page: passive. The dialog edits and registers the hotkeys; the page only keeps
// the boxes it may need.
//
// Threading: user-interface thread only.
#include "uikit/controls/caption/ISCtrlPartHandler.h"

namespace SOUI {

class SDlgOptionApp;
class SCtrlHotkeyEx;

class SPartOptionAppHotkey : public ISCtrlPartHandler {
 public:
  SPartOptionAppHotkey(SDlgOptionApp* dialog, SCtrlPart* part) : ISCtrlPartHandler(dialog, part) {}

  void OnInitDialog() override;
  void OnCommand(UINT, UINT, LPARAM) override {}
  LRESULT OnMessage(UINT, WPARAM, LPARAM) override { return 0; }
  void OnCopyData(WPARAM, LPARAM) override {}

 private:
  SCtrlHotkeyEx* start_ = nullptr;
  SCtrlHotkeyEx* pause_ = nullptr;
  SCtrlHotkeyEx* showFlow_ = nullptr;
};

}  // namespace SOUI
