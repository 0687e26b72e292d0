#pragma once
// The program's main window: the main view with its caption, record bar and bottom parts. It
// receives the global hotkeys, the commands of the tray and the floating bar (101 settings, 102
// start or pause, 103 stop, 105 the floating bar, 106 show, 107 leave), WM_EXIT_APP and
// WM_REFRESH_MODE_VIEW, and hands every action to the controller. The main view's lists, switches
// and tool buttons go the same way; a choice the controller refuses (a mode, a switch) is shown
// back as it was. The caption's buttons minimise, maximise (giving way to the restore button), restore and close it;
// closing follows the settings: without the close tip, close type 0 keeps the program running
// with the window out of the way, any other type leaves. One instance, made on first use.
//
// Threading: user-interface thread only.
#include "ui/mainwnd/SViewMain.h"

namespace SOUI {

class SDlgMain : public SViewMain {
 public:
  SDlgMain();

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;
  void OnClose();
  // The recording options on one of their pages (the tool buttons' opener), then the mode shown
  // again.
  void RunRecordingOptions(int page);
  // Before the window goes: its list view lets go of the controller's file list.
  void ReleaseFileList();

 private:
  void OnInitDialog();
  // TRUE when the command was one of the main window's.
  BOOL OnCommand(UINT code, UINT id);
  // The global hotkeys: 1 start or stop, 2 pause or resume (or the countdown), 4 the mode's own
  // window, 5 the floating bar, 6 the camera picture, 7 hide or show the main window, 8 screenshot.
  void OnHotKey(int id);
  void ToggleFlow();
  void ToggleCameraPicture();
  void OnSizeKind(WPARAM kind);
  void OnTabChanged(int page);
  void OnSoundChanged();
  void OnMonitorChanged();
  // The main view's controls (SDlgMain_controls.cpp); each TRUE when the sender was its control.
  BOOL OnToolCommand(const std::wstring& name);
  BOOL OnSelChanging(const std::wstring& name, int oldIndex, int newIndex);
  BOOL OnSwitch(const std::wstring& name, int position);
  void OnModeChanging(int oldIndex, int newIndex);
  void OnCameraConfigure();
  void ShowModeAgain();

  int initialised_ = 0;
};

}  // namespace SOUI

// The main window, made on first use (its native window is made by the controller's Init).
SOUI::SDlgMain* GetMainDlg();
// Deletes the main window at the controller's end.
void DeleteMainDlg();
