#pragma once
// "摄像头录制": the camera of a camera mode's task, chosen while watching it. The dialog shows the
// camera in a scene of its own (the same capture feeds both scenes) and lists the devices and the
// current device's resolutions, which a background task reads while the boxes say "加载中...".
// Choosing a device or a resolution applies to the camera at once; "翻转" turns the picture a
// quarter; "设置" asks the driver for its own dialog.
//
// Ending: "确定" (101) places the camera, turned as shown, at the bottom-right of the mode's canvas;
// the close button and the window's close (102) give the camera back its starting device and
// resolution; the window registry ends it like "确定", with 100. Asked to end before the lists have
// arrived, it ends once they arrive, so their arrival never meets a closed dialog.
//
// Use: construct on the stack with the mode's task and whether choosing a resolution resizes the
// engine's canvas to the picture, then DoModal.
//
// Threading: user-interface thread only; the lists are read on the dialog's own pool.
#include <map>
#include <memory>
#include <string>

#include "foundation/state/CStateUtil.h"
#include "foundation/tasks/CMgrTask.h"
#include "uikit/host/SDlgBase.h"

class CObsPlayer;
class IRecSrcDShow;
class IRecTask;
struct CameraListRecord;

namespace SOUI {

class SComboBoxEx;

class SDlgOptionDShow : public SDlgBase, public CStateUtil {
 public:
  static constexpr INT_PTR kConfirmed = 101;
  static constexpr INT_PTR kClosed = 102;

  SDlgOptionDShow(IRecTask* cameraTask, bool fitCanvas);
  ~SDlgOptionDShow() override;

  int CloseByRecall() override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  // State bit: an end was asked for while the lists were still on their way.
  static constexpr int kEndPending = 1;

  void OnInitDialog();
  void OnListsReady(std::unique_ptr<CameraListRecord> record);
  // The camera task's first camera, switched on alone and shown in the preview scene too.
  void TakePreviewSource();
  void OnDeviceChosen();
  void OnResolutionChosen();
  void Rotate();
  // Ends now, or once the lists arrive.
  void Close(INT_PTR code);
  void ApplyResult(bool confirmed);
  // The engine's canvas takes the size of the preview source's picture in `task`.
  void FitCanvasTo(IRecTask* task);

  CMgrTask tasks_;
  std::unique_ptr<IRecTask> previewTask_;
  IRecTask* cameraTask_;
  IRecSrcDShow* previewSource_ = nullptr;
  std::map<std::string, std::string> devices_;
  std::map<std::string, std::string> resolutions_;
  bool fitCanvas_;
  bool initialised_ = false;
  bool listsArrived_ = false;
  INT_PTR pendingCode_ = kClosed;
  SComboBoxEx* device_ = nullptr;
  SComboBoxEx* resolution_ = nullptr;
  CObsPlayer* player_ = nullptr;
  std::string startResolution_;
  std::string startDeviceId_;
};

}  // namespace SOUI
