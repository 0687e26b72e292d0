#include "ui/camera/SDlgCamera.h"

#include "app/controller/CBllMain.h"
#include "app/controller/IRecordViews.h"
#include "app/controller/mode_keys.h"
#include "engine/sources/IRecSrcDShow.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/task_sources.h"
#include "modes/camera/camera_device_tables.h"
#include "modes/camera/camera_task_counters.h"
#include "platform/kit/controls/tab/STabCtrl.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/host/kept_host.h"
#include "platform/kit/menu/SMenuEx.h"
#include "platform/vendor/duplicator/vds_duplicator.h"
#include "platform/win32/core/caption_messages.h"
#include "platform/win32/core/messages.h"
#include "resources/uires.h"
#include "uikit/controls/obssource/SCtrlObssource.h"
#include "uikit/host/nearest_monitor.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace {

SOUI::KeptHost<SOUI::SDlgCamera> g_camera;

}  // namespace

namespace SOUI {
namespace {

constexpr DWORD kCameraStyle = WS_POPUP | WS_CLIPCHILDREN;
constexpr DWORD kCameraExStyle = WS_EX_TOPMOST;
constexpr int kToolPage = 0;
constexpr int kEmptyPage = 1;
constexpr int kNotMirrored = -1;
constexpr int kMirrored = 1;
constexpr int kQuarterTurn = 90;
constexpr int kMenuLeftOfButton = 5;
constexpr int kMenuBelowButton = 8;
constexpr int kDesktopFraction = 5;
constexpr wchar_t kLoadingTitle[] = L"提示";
constexpr wchar_t kLoadingText[] = L"设备正在加载中，请稍后操作。";

// The control paints what the duplicator holds.
class DuplicatorPicture : public IFrameSource {
 public:
  explicit DuplicatorPicture(IVdsDuplicator* duplicator) : duplicator_(duplicator) {}
  void DrawFrame(IRenderTarget* rt, const RECT& rc) override { duplicator_->Draw(rt, rc); }

 private:
  IVdsDuplicator* duplicator_;
};

CMgrMode& Modes() { return CBllMain::GetInstance()->record.modes; }

}  // namespace

SDlgCamera::SDlgCamera() : SDlgBase(UIRES.LAYOUT.dlg_view_camera) { SetUseMaskFlag(false); }

SDlgCamera::~SDlgCamera() {
  if (picture_) picture_->SetDuplicator(nullptr);
  if (camera_ && duplicator_) camera_->SetTransportImageData(0);
}

HWND SDlgCamera::Create() {
  if (m_hWnd) return m_hWnd;
  if (!SHostWnd::Create(nullptr, kCameraStyle, kCameraExStyle, 0, 0, 0, 0)) return nullptr;
  SendMessage(WM_INITDIALOG);
  ShowWindow(SW_HIDE);
  return m_hWnd;
}

void SDlgCamera::OnInitDialog() {
  picture_ = FindChildByName2<SCtrlObssource>(L"obssrc_camera");
  toolTab_ = FindChildByName2<STabCtrl>(L"tab_tool");
  resolutionButton_ = FindChildByName(L"btn_resolution");
  const CRect desktop = PrimaryMonitorRect();
  const int width = desktop.Width() / kDesktopFraction;
  const int height = desktop.Height() / kDesktopFraction;
  SetWindowPos(HWND_TOPMOST, desktop.left + (desktop.Width() - width) / 2, desktop.top + (desktop.Height() - height) / 2,
               width, height, SWP_NOACTIVATE);
  initialised_ = true;
}

void SDlgCamera::ShowCamera(bool show) {
  // Made at start-up: a program that never made it has no picture to show.
  if (!m_hWnd) return;
  ShowWindow(show ? SW_SHOW : SW_HIDE);
  if (!show) return;
  if (!camera_) camera_ = GetTaskDShowSource(Modes().GetRecTask(kModeKeyCamera));
  if (!duplicator_ && camera_) {
    duplicator_ = VdsCreateDuplicator();
    if (duplicator_) {
      camera_->SetTransportImageData(duplicator_->GetSinkHandle());
      frames_ = std::make_unique<DuplicatorPicture>(duplicator_.get());
    }
    if (picture_) picture_->SetDuplicator(frames_.get());
    placePending_ = true;
  }
  if (camera_) {
    Modes().RefreshCameraSources(1, kModeKeyCamera);
    ApplyResolution(Utf8ToWideStr(camera_->GetResolution()));
  }
  if (placePending_) {
    placePending_ = false;
    PlaceAtTopRight();
  }
}

void SDlgCamera::PlaceAtTopRight() {
  const CRect desktop = PrimaryMonitorRect();
  const CRect rc = GetWindowRect();
  SetWindowPos(nullptr, desktop.right - rc.Width(), desktop.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void SDlgCamera::CloseCamera() {
  ShowWindow(SW_HIDE);
  CBllMain* main = CBllMain::GetInstance();
  main->record.modes.RefreshCameraSources(0, kModeKeyCamera);
  main->record.SetCameraDevice(L"");
  if (IRecordViews* views = GetRecordViews()) views->SelectMode(main->record.modes, main->setting);
}

void SDlgCamera::ApplyResolution(const std::wstring& text) {
  ParseCameraResolution(text, &video_);
  const CRect rc = GetWindowRect();
  const int height = CameraWindowHeight(rc.Width(), video_, rc.Height());
  SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void SDlgCamera::ShowResolutionMenu() {
  if (!camera_ || !resolutionButton_) return;
  const std::string deviceId = camera_->GetVideoDeviceId();
  if (GetCameraTaskKinds() & kCameraDeviceLoad) {
    SDlgTipChina box(kLoadingTitle, L"确定", L"取消");
    box.AddLine(kLoadingText);
    box.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd());
    return;
  }
  SMenu menu;
  if (!menu.LoadMenu(UIRES.SMENU.menu_resolution)) return;
  CameraResolutionList resolutions;
  GetCameraResolutions(deviceId, resolutions);
  std::vector<std::string> values;
  const std::string current = camera_->GetResolution();
  for (const auto& [text, value] : resolutions) {
    values.push_back(value);
    menu.AppendMenu(MF_STRING, static_cast<int>(values.size()), Utf8ToWideStr(value));
    if (value == current) menu.CheckMenuItem(static_cast<UINT>(values.size() - 1), MF_BYPOSITION | MF_CHECKED);
  }
  CRect button = resolutionButton_->GetWindowRect();
  ClientToScreen(&button);
  const UINT chosen = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, button.left - kMenuLeftOfButton,
                                          button.bottom + kMenuBelowButton, m_hWnd, GetScale());
  if (chosen < 1 || chosen > values.size()) return;
  const std::string& value = values[chosen - 1];
  camera_->SetResolution(value);
  ApplyResolution(Utf8ToWideStr(value));
}

void SDlgCamera::Rotate() {
  rotation_ = (rotation_ + kQuarterTurn) % 360;
  if (duplicator_) duplicator_->SetRotation(rotation_);
  std::swap(video_.width, video_.height);
  const CRect rc = GetWindowRect();
  SetWindowPos(nullptr, rc.left, rc.top, rc.Height(), rc.Width(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void SDlgCamera::Mirror() {
  mirror_ = mirror_ < 0 ? kMirrored : kNotMirrored;
  if (duplicator_) duplicator_->SetMirror(mirror_);
}

BOOL SDlgCamera::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                      DWORD msgMapId) {
  switch (msg) {
    case WM_INITDIALOG:
      OnInitDialog();
      break;
    case WM_CLOSE:
      CloseCamera();
      result = 0;
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != SC_CLOSE) break;
      ShowWindow(SW_HIDE);
      result = 0;
      return TRUE;
    case WM_MOUSEMOVE:
      if (toolTab_ && toolTab_->GetCurSel() != kToolPage) toolTab_->SetCurSel(kToolPage);
      break;
    case WM_MOUSELEAVE:
      if (toolTab_ && toolTab_->GetCurSel() != kEmptyPage) toolTab_->SetCurSel(kEmptyPage);
      break;
    case WM_SIZING:
      if (initialised_ && lParam) {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        *rc = KeepCameraRatio(*rc, wParam, video_, GetScale());
      }
      result = TRUE;
      return TRUE;
    default: break;
  }
  return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL SDlgCamera::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() != EventCmd::EventID) return SDlgBase::_HandleEvent(evt);
  const std::wstring& name = evt->nameFrom;
  if (name == L"btn_close") CloseCamera();
  else if (name == L"btn_minisize") SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
  else if (name == L"btn_resolution") ShowResolutionMenu();
  else if (name == L"btn_mirror") Mirror();
  else if (name == L"btn_rotate") Rotate();
  else if (name == L"btn_setting") {
    if (camera_) camera_->ShowVideoConfig();
  } else return SDlgBase::_HandleEvent(evt);
  return TRUE;
}

}  // namespace SOUI

SOUI::SDlgCamera* GetCameraDlg() {
  return g_camera.Get();
}

void DeleteCameraDlg() {
  g_camera.DestroyAndDelete();
}
