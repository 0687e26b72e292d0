#pragma once
// A video-capture device: one device source at the bottom of the scene, on a canvas of the
// device's picture size, and a preview window while it records. The camera worker makes the
// source (or gives the builder's own back) after each Build, so until its completion has run the
// scene has no device source: ResizeCanvas answers 0 and SetDevice 100. The device memo of a
// loaded mode is set aside by the memo-type filter and applied to the source once it is back.
//
// Threading: user-interface thread only; the camera worker sets the pending camera under the
// camera lock of CameraRecoveryTarget.
#include <string>

#include "modes/builders/IModeBuilderBase.h"
#include "modes/camera/CameraRecoveryTarget.h"

class CModeBuilderDshow : public IModeBuilderBase, public CameraRecoveryTarget {
 public:
  CModeBuilderDshow();
  // Waits for the queued camera tasks first (a late completion then finds the builder gone), then
  // withdraws the camera from the registry before the scene goes, and closes the preview.
  ~CModeBuilderDshow() override;

  // Waits for the camera worker and hands the camera to the scene before the base Save.
  int Save(pugi::xml_node parent) override;
  // The memo's scene (a null memo changes nothing and gives 0), then the camera queued to come
  // back; the result is the memo part's.
  int Build(CMemoTask* memo) override;
  int GetModeType() override;
  // (0, 0) or less takes the absolute size of the device source's rectangle (1000 x 600 when it
  // has none). 0 without a device source or when the canvas cannot be changed.
  int ResizeCanvas(int width, int height) override;
  void TakeScreenshot() override {}
  // 101 with a task, else 100; no dialog.
  int ShowOptions(int flag) override;
  // A device by its display name: 100, changing nothing, without a device source, while a device
  // load runs or for a name not in the device list. Else 101: the device with the current
  // resolution when the device lists it (else its first), the source moved to the canvas origin.
  // An empty name clears the source's device (101).
  int SetDevice(std::wstring name) override;

  bool CanShowFlow() override { return false; }
  bool ShowFlowScreenshot() override { return false; }
  bool ShowFlowPaint() override { return false; }
  int ToggleModeWindow() override { return 0; }
  // Shows the preview with this mode's scene, or hides and closes it.
  int ShowModeWindow(int, int show) override;
  HWND GetModeWindow() override { return preview_; }

  using IModeBuilder::GetRecTask;
  IRecTask* GetRecTask() override { return task_; }
  // The device memo the last load set aside; null when it had none.
  ICameraMemo* GetCameraMemo() override;

 protected:
  // The set-aside device memo, shared; null when there is none.
  MemoPtr SavedDeviceMemo() const;
  // Queues the camera's recovery with the saved device memo (may be null). The memo given to the
  // camera task is held by its completion callback, which lives until after the task has run.
  virtual void RecoverCamera(MemoPtr saved);

 private:
  // The device mode's completion: the camera at the bottom of the scene, placed by the memo.
  void PlaceRecoveredCamera(ICameraMemo* memo);

  HWND preview_ = nullptr;
};

// The device memo as the camera tasks see it; null for none.
ICameraMemo* AsCameraMemo(const MemoPtr& memo);
