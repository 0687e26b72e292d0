#pragma once
// "设置": the program's settings in five pages stacked in one scrolling view (output, audio,
// video, hotkeys, more), the page buttons on the left scrolling to theirs. Every control writes
// its value at once into the controller's settings; there is no cancel, and the settings file is
// written whichever way the dialog ends (the close button and Esc with 8, the registry with 8 and
// its own 100). The dialog keeps the audio page and the hotkeys itself; the other pages are
// handlers of their parts.
//
// Hotkeys: a box that takes the focus unregisters every global hotkey (none fires while the user
// types); when it loses the focus all are registered again, the edited one last, so that a
// combination another of ours or another program holds is refused on the edited one and shows
// "按键冲突" beside it. The combination stays stored either way.
//
// While a recording starts or runs, every page but the hotkeys is disabled.
//
// Threading: user-interface thread only.
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "app/settings/HotkeyItem.h"
#include "dialogs/settings/option_app_tables.h"
#include "uikit/host/SDlgOption.h"

class CFileSetting;

namespace SOUI {

class SComboBoxEx;
class SCtrlHotkeyEx;
class SCtrlPart;
class SDlgTipMsg;
class SSliderBarEx;
class STabCtrlEx;
class SPartOptionAppOutput;
class SPartOptionAppHotkey;
class SPartOptionAppOther;
class SPartOptionAppVideo;

class SDlgOptionApp : public SDlgOption {
 public:
  // Device name shown -> device id.
  using DeviceMap = std::map<std::wstring, std::wstring>;

  // Reads the sound devices (the engine must be running) and makes the hint bubble.
  SDlgOptionApp();
  ~SDlgOptionApp() override;

  BOOL _HandleEvent(EventArgs* evt) override;
  void OnInitDialog() override;
  // Writes the settings file, then ends the dialog with `code`.
  void EndDialog(INT_PTR code) override;
  // Ends the dialog with 8 (settings written) and answers 100.
  int CloseByRecall() override;

  // The audio and hotkey pages from the settings, and the pages enabled unless recording.
  void RefreshControls();
  // Fills an empty box with the map's names (once per dialog), then selects `stored` when it is
  // one of them; otherwise the box keeps no selection.
  void FillDeviceCombo(const std::wstring& stored, SComboBoxEx* box, const DeviceMap& devices);
  // Checks `button` alone and scrolls to the page of its id.
  void SelectTab(SWindow* button);
  void OnHotkeyStateChanged(SCtrlHotkeyEx* control, bool capturing);

 private:
  void FindControls();
  void InstallPages();
  void RegisterAllHotkeysEditedLast(HotkeyId edited);
  void OnTabSelChanged(int index);
  void MarkCurrentTab(int index);

  CFileSetting* setting_ = nullptr;
  std::shared_ptr<SPartOptionAppOutput> pageOutput_;
  std::shared_ptr<SPartOptionAppHotkey> pageHotkey_;
  std::shared_ptr<SPartOptionAppOther> pageOther_;
  std::shared_ptr<SPartOptionAppVideo> pageVideo_;
  DeviceMap systemDevices_;
  DeviceMap microphones_;
  std::unique_ptr<SDlgTipMsg> tipMsg_;

  SComboBoxEx* systemDeviceBox_ = nullptr;
  SComboBoxEx* microphoneBox_ = nullptr;
  SCtrlPart* partOutput_ = nullptr;
  SCtrlPart* partAudio_ = nullptr;
  SCtrlPart* partVideo_ = nullptr;
  SCtrlPart* partHotkey_ = nullptr;
  SCtrlPart* partOther_ = nullptr;
  STabCtrlEx* tabMain_ = nullptr;
  SWindow* tabButtons_[std::size(kTabButtonNames)] = {};
  SCtrlHotkeyEx* hotkeyBoxes_[std::size(kHotkeyBoxes)] = {};
  SWindow* conflictMarkers_[std::size(kHotkeyBoxes)] = {};
  SWindow* questionMonitorCompatible_ = nullptr;
  SSliderBarEx* clickSoundVolume_ = nullptr;
  SWindow* clickSound_ = nullptr;
  SWindow* clickSoundVolumeGroup_ = nullptr;
};

}  // namespace SOUI
