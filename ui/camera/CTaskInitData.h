#pragma once
// Reads a camera source's device list, its current device's resolution list and its current
// device and resolution for the camera settings dialog, away from the interface thread (listing
// devices can take a while), and posts them to the dialog as WM_CAMERA_LIST_READY. The dialog
// finds or adds the source on the interface thread before the task starts: scenes are changed
// only there, and the task only reads the source.
//
// Threading: Run on the dialog's pool worker; the record goes to the dialog by PostMessageW, and
// the dialog deletes it. A record that cannot be posted (the window is gone) is deleted here.
#include <map>
#include <string>

#include "foundation/tasks/ITask.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/core/types.h"

class IRecSrcDShow;

// lParam: a CameraListRecord made with new, which the receiver deletes; wParam 0.
inline constexpr UINT WM_CAMERA_LIST_READY = WM_USER + 600;

// What the camera source reported, UTF-8 throughout.
struct CameraListRecord {
  std::map<std::string, std::string> devices;      // display name to device id
  std::map<std::string, std::string> resolutions;  // display text to value, of the current device
  std::string deviceId;
  std::string resolution;
};

class CTaskInitData : public ITask {
 public:
  // `source` may be null: the record then holds empty lists.
  CTaskInitData(IRecSrcDShow* source, HWND dialog);

  // Always true.
  bool Run() override;
  // Nothing to interrupt: the reads are short once started. False.
  bool Stop() override { return false; }

 private:
  IRecSrcDShow* source_;
  HWND dialog_;
};
