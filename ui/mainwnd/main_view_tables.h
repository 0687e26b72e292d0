#pragma once
// The main view's lists: the mode combo's items with their mode digits, which item a stored
// "ui_mode" selects, the sound combo's items for a mode, the camera combos for the loaded device
// list, and which camera rows a mode shows.
//
// Threading: pure functions and constants; any thread.
#include <string>
#include <vector>

#include "modes/camera/camera_device_tables.h"

struct MainViewItem {
  const wchar_t* text;
  int data;
};

// Texts with the mode digits (as characters) of the controller's mode list.
const std::vector<MainViewItem>& ModeComboItems();
// The mode combo's index for a stored mode type; -1 (nothing selected) for the camera overlay (4)
// and unknown types.
int ModeComboIndexOf(int uiMode);
// Data = microphone × 2 + system sound; "不录声音" is left out for sound only (6).
std::vector<MainViewItem> SoundComboItems(int uiMode);
int SoundComboData(bool microphoneOn, bool systemSoundOn);

struct CameraComboItem {
  std::wstring text;
  int data;
};
struct CameraComboContent {
  std::vector<CameraComboItem> items;
  bool enabled = false;
};
// While the devices load, "加载中..."; with devices, their names with running indexes (then "关闭"
// with -1 when `withOffItem`), usable unless recording; with none, "未检测到设备". Only a list
// of devices is ever usable.
CameraComboContent CameraComboFor(const CameraDeviceList& devices, bool loading, bool recording, bool withOffItem);
// The index of the device of that id in the list; without one, the number of devices (the
// "关闭" item where there is one).
int CameraDeviceIndex(const CameraDeviceList& devices, const std::string& deviceId);

struct CameraRows {
  bool cameraRow;          // monitor and camera choice
  bool cameraModeRow;      // camera and resolution choice
  bool refreshCameraMode;  // the camera mode's sources switched on again
};
CameraRows CameraRowsFor(int modeType);
