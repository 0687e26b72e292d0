#pragma once
// The content of the main window: it finds the controls of the main layout, makes the caption,
// record bar and bottom parts and the loading window, and refreshes the recording page as a
// whole for the current mode (SelectMode) and for its recording's state (OnRecordStateChanged).
// The preview shows the current mode's scene and binds it to the preview's output channel, so
// every mode, sound only included, records only through it. The camera lists follow the device
// list the camera tasks load; the window mode's row tells whether the recorded window can be
// captured, once a second. A control missing from the layout skips its steps.
//
// The view's operations live in one file per concern (SViewMain.cpp: the controls, the refresh
// and the recording state; SViewMain_cameras.cpp: camera and resolution lists;
// SViewMain_window_row.cpp: the window mode's row).
//
// Threading: user-interface thread only.
#include <memory>

#include "uikit/host/SDlgBaseWnd.h"

class CFileSetting;
class CMgrMode;
class IModeBuilder;
class SAnimateImgWndEx;
class SPartBottom;
class SPartCaption;
class SPartRecordBar;

namespace SOUI {

class SComboBoxEx;
class SCtrlPart;
class SDlgCountDown;
class SDlgFlowDisplayer;
class SDlgLoading;
class SRealWndEx;

class STabCtrl;

inline constexpr UINT_PTR kWindowRowTimerId = 33;

class SViewMain : public SDlgBaseWnd {
 public:
  static constexpr int kRecordingPage = 0;
  static constexpr int kFileListPage = 1;

  explicit SViewMain(const std::wstring& layout);
  ~SViewMain() override;

  // Once, from the main window's WM_INITDIALOG.
  void Init();
  // Detaches the parts' handlers and stops passing messages to the parts, while the parts still
  // exist: before the window and its controls are destroyed.
  void ReleaseParts();
  void SelectMode(CMgrMode& modes, CFileSetting& setting);
  void OnRecordStateChanged(IModeBuilder* builder, CFileSetting& setting);
  // The window row of the window mode, refreshed once a second while that mode is current.
  void OnTimer(IModeBuilder* builder);
  void SwitchPreviewTab();
  static void MarkPageButton(SWindow* button, bool current);
  void ShowFileListPage();
  void ShowLoading();
  void HideLoading();

  SPartCaption* GetCaption() const { return caption_.get(); }
  SPartRecordBar* GetRecordBar() const { return recordBar_.get(); }
  SDlgLoading* GetLoading() const { return loading_.get(); }
  // The camera buttons over the preview.
  SDlgFlowDisplayer* GetFlowDisplayer() const { return flowDisplayer_.get(); }
  // Lays the camera buttons over the preview again (the main window moved).
  void PlaceFlowDisplayer();
  // Shows the camera buttons' window when the recording page shows, or hides it.
  void ShowFlowDisplayer(bool show);
  // The countdown while it is shown, null otherwise; it sets and clears itself.
  SDlgCountDown* GetCountDown() const { return countDown_; }
  void SetCountDown(SDlgCountDown* countDown) { countDown_ = countDown; }

 protected:
  void OnDestroy() override;

  int currentPage_ = kRecordingPage;

 private:
  void FindControls();
  void FillModeCombo(CFileSetting& setting);
  void FillSoundCombo(CFileSetting& setting);
  void ShowModeRows(int modeType);
  void FillMonitorCombo(CMgrMode& modes);
  void SetSwitches(CFileSetting& setting);
  void FillCameraLists(CMgrMode& modes, IModeBuilder* builder, int modeType);
  void FillResolutionList(CMgrMode& modes, IModeBuilder* builder, int modeType);

  std::unique_ptr<SDlgLoading> loading_;
  std::unique_ptr<SDlgFlowDisplayer> flowDisplayer_;
  std::unique_ptr<SPartCaption> caption_;
  std::unique_ptr<SPartRecordBar> recordBar_;
  std::unique_ptr<SPartBottom> bottom_;

  SComboBoxEx* cbbResolution_ = nullptr;
  SComboBoxEx* cbbCamera_ = nullptr;
  SComboBoxEx* cbbCameraMode_ = nullptr;
  SComboBoxEx* cbbMonitor_ = nullptr;
  SComboBoxEx* cbbMode_ = nullptr;
  SComboBoxEx* cbbAudioIn_ = nullptr;
  SWindow* btnStart_ = nullptr;
  SWindow* btnCreateTask_ = nullptr;
  SWindow* winCameraRow_ = nullptr;
  SWindow* winCameraModeRow_ = nullptr;
  SWindow* winMonitor_ = nullptr;
  SWindow* monitorPadding_ = nullptr;
  SWindow* btnCameraConfigure_ = nullptr;
  SRealWndEx* mainOp_ = nullptr;
  ::SAnimateImgWndEx* animateTiming_ = nullptr;
  SWindow* windowRow_ = nullptr;
  SWindow* iconWindow_ = nullptr;
  SWindow* txtWindowName_ = nullptr;
  SCtrlPart* captionPart_ = nullptr;
  SCtrlPart* recordBarPart_ = nullptr;
  SCtrlPart* bottomPart_ = nullptr;
  SWindow* sliderWatermark_ = nullptr;
  SWindow* sliderKeystrokes_ = nullptr;
  SWindow* sliderSegments_ = nullptr;
  SWindow* sliderAutoStop_ = nullptr;
  SWindow* btnWatermark_ = nullptr;
  SWindow* btnSegments_ = nullptr;
  SWindow* btnAutoStop_ = nullptr;
  SWindow* btnKeystrokes_ = nullptr;
  STabCtrl* tabMain_ = nullptr;
  SWindow* btnPageNormal_ = nullptr;
  SWindow* btnPageFileList_ = nullptr;
  SDlgCountDown* countDown_ = nullptr;
  // Whether the camera lists were last built while the devices loaded (1) or after (0); -1 never.
  int cameraListsBuilt_ = -1;
};

}  // namespace SOUI
