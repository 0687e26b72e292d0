#pragma once
// The camera window: the live picture of the camera overlay's camera, made hidden once at
// start-up and shown or hidden by the main view as the camera choice changes. The picture comes
// through a frame duplicator that the camera source feeds, not through the engine's preview, so
// turning or mirroring it here changes only what this window shows; the recorded camera item is
// turned by the floating buttons over the main preview.
//
// Its tool bar (shown while the pointer is over the window) picks the camera's resolution, turns
// and mirrors the picture, minimises and closes; the window keeps the camera's ratio while its
// edges are dragged, no narrower than 200 pixels at 100 %.
//
// Use: GetCameraDlg()->Create() at start-up, ShowCamera from the main view, DeleteCameraDlg at the
// end (which also stops the camera source reaching the duplicator).
//
// Threading: user-interface thread only.
#include <memory>
#include <string>

#include "ui/camera/camera_window_geometry.h"
#include "uikit/host/SDlgBase.h"

class IRecSrcDShow;
class IVdsDuplicator;

namespace SOUI {

class IFrameSource;
class SCtrlObssource;
class STabCtrl;

class SDlgCamera : public SDlgBase {
 public:
  SDlgCamera();
  ~SDlgCamera() override;

  // The native window without parent, initialised and hidden.
  HWND Create();
  // Shows the window with the camera's picture, or hides it.
  void ShowCamera(bool show);
  // The close button: hides the window and turns the camera overlay off.
  void CloseCamera();
  // Takes the video size from a text such as "1280x720" and fits the window's height to it.
  void ApplyResolution(const std::wstring& text);

  int GetRotation() const { return rotation_; }
  int GetMirror() const { return mirror_; }
  const CameraVideoSize& GetVideoSize() const { return video_; }
  bool AnswersSizing() const override { return true; }

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  void OnInitDialog();
  void ShowResolutionMenu();
  void Rotate();
  void Mirror();
  void PlaceAtTopRight();

  SCtrlObssource* picture_ = nullptr;
  STabCtrl* toolTab_ = nullptr;
  SWindow* resolutionButton_ = nullptr;
  bool initialised_ = false;
  IRecSrcDShow* camera_ = nullptr;
  std::unique_ptr<IVdsDuplicator> duplicator_;
  std::unique_ptr<IFrameSource> frames_;
  int rotation_ = 0;
  int mirror_ = -1;
  CameraVideoSize video_;
  bool placePending_ = false;
};

}  // namespace SOUI

SOUI::SDlgCamera* GetCameraDlg();
// Destroys the window and the object.
void DeleteCameraDlg();
