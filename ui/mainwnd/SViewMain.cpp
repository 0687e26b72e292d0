#include "ui/mainwnd/SViewMain.h"

#include "app/modeset/CMgrMode.h"
#include "app/settings/CFileSetting.h"
#include "app/startup/splash_steps.h"
#include "engine/enum/monitor_enum.h"
#include "engine/output/IRecOutput.h"
#include "engine/preview/player/CObsPlayer.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/IModeBuilder.h"
#include "platform/kit/controls/basic/SProgress.h"
#include "platform/kit/lang/STranslator.h"
#include "platform/kit/window/quiet_events.h"
#include "ui/camera/SDlgFlowDisplayer.h"
#include "ui/caption/SPartCaption.h"
#include "ui/keystroke/SDlgTipKeyboardMouse.h"
#include "ui/mainwnd/SDlgLoading.h"
#include "ui/mainwnd/SPartBottom.h"
#include "ui/mainwnd/main_view_tables.h"
#include "resources/uires.h"
#include "ui/recordbar/SPartRecordBar.h"
#include "uikit/controls/animateimgex/SAnimateImgWndEx.h"
#include "uikit/controls/caption/SCtrlPart.h"
#include "uikit/controls/combobox/SComboBoxEx.h"
#include "uikit/controls/realwndex/SRealWndEx.h"
#include "platform/kit/controls/tab/STabCtrl.h"

namespace SOUI {
namespace {

constexpr int kFullScreenType = 0;
constexpr int kSoundOnlyType = 6;
constexpr int kDeviceModeType = 3;
constexpr wchar_t kTextContext[] = L"text";
constexpr wchar_t kPageSkin[] = L"md_btn_page";
constexpr wchar_t kCurrentPageSkin[] = L"md_btn_page_current";
constexpr wchar_t kPageText[] = L"#333333";
constexpr wchar_t kCurrentPageText[] = L"#2E8BFF";

void SetSwitch(SWindow* w, bool on) {
  if (auto* progress = dynamic_cast<SProgress*>(w)) progress->SetValue(on ? 1 : 0);
}

void Enable(SWindow* w, bool enable) {
  if (w) w->EnableWindow(enable ? TRUE : FALSE, TRUE);
}

}  // namespace

SViewMain::SViewMain(const std::wstring& layout) : SDlgBaseWnd(layout) {}

// The parts' handlers go before the parts may still route a message to them.
SViewMain::~SViewMain() {
  ReleaseParts();
  if (flowDisplayer_ && flowDisplayer_->m_hWnd) flowDisplayer_->DestroyWindow();
}

// The controls go from here, and are deleted on a later turn of the loop, which may come before
// this view is: the parts and the preview are let go while they exist, and not reached again.
void SViewMain::OnDestroy() {
  ReleaseParts();
  SDlgBaseWnd::OnDestroy();
}

void SViewMain::ReleaseParts() {
  for (SCtrlPart** part : {&captionPart_, &recordBarPart_, &bottomPart_}) {
    if (!*part) continue;
    RemoveMsgListener(*part);
    (*part)->SetHandler(nullptr);
    *part = nullptr;
  }
  if (mainOp_) mainOp_->SetHostWnd(nullptr);
  mainOp_ = nullptr;
}

void SViewMain::Init() {
  SendStartupStep(StartupStep::kMainView);
  FindControls();
  loading_ = std::make_unique<SDlgLoading>();
  loading_->Create(m_hWnd, WS_POPUP, 0, 0, 0, 0, 0);
  loading_->SendMessage(WM_INITDIALOG);
  loading_->ShowWindow(SW_HIDE);
  flowDisplayer_ = std::make_unique<SDlgFlowDisplayer>();
  if (flowDisplayer_->Create(m_hWnd)) {
    flowDisplayer_->SendMessage(WM_INITDIALOG);
    flowDisplayer_->ShowWindow(SW_SHOWNOACTIVATE);
    if (mainOp_) {
      mainOp_->SetHostWnd(flowDisplayer_.get());
      mainOp_->UpdateRealWndPos();
    }
  }
  for (SCtrlPart* part : {captionPart_, recordBarPart_, bottomPart_})
    if (part) AddMsgListener(part);
  if (captionPart_) {
    caption_ = std::make_unique<SPartCaption>(this, captionPart_, UIRES.SMENUEX.menu);
    captionPart_->SetHandler(caption_.get());
  }
  if (bottomPart_) {
    bottom_ = std::make_unique<SPartBottom>(this, bottomPart_);
    bottomPart_->SetHandler(bottom_.get());
  }
  if (recordBarPart_) {
    recordBar_ = std::make_unique<SPartRecordBar>(this, recordBarPart_);
    recordBarPart_->SetHandler(recordBar_.get());
  }
}

void SViewMain::FindControls() {
  cbbResolution_ = FindChildByName2<SComboBoxEx>(L"cbb_dshow_resolution");
  cbbCamera_ = FindChildByName2<SComboBoxEx>(L"cbb_dshow_normal");
  cbbCameraMode_ = FindChildByName2<SComboBoxEx>(L"cbb_dshow_mode");
  cbbMonitor_ = FindChildByName2<SComboBoxEx>(L"cbb_monitor");
  cbbMode_ = FindChildByName2<SComboBoxEx>(L"cbb_mode");
  cbbAudioIn_ = FindChildByName2<SComboBoxEx>(L"cbb_audioIn");
  btnStart_ = FindChildByName(L"btn_start");
  btnCreateTask_ = FindChildByName(L"btn_createTask");
  winCameraRow_ = FindChildByName(L"win_dshow_normal");
  winCameraModeRow_ = FindChildByName(L"win_dshow_mode");
  winMonitor_ = FindChildByName(L"win_monitor");
  monitorPadding_ = FindChildByName(L"wnd_monitor_padding");
  btnCameraConfigure_ = FindChildByName(L"btn_camera_configure");
  mainOp_ = FindChildByName2<SRealWndEx>(L"main_op");
  animateTiming_ = FindChildByName2<::SAnimateImgWndEx>(L"animate_timing");
  windowRow_ = FindChildByName(L"wnd_option_window_mode");
  iconWindow_ = FindChildByName(L"icon_window");
  txtWindowName_ = FindChildByName(L"txt_window_name");
  captionPart_ = FindChildByName2<SCtrlPart>(L"blod_caption");
  recordBarPart_ = FindChildByName2<SCtrlPart>(L"blod_recordbar");
  bottomPart_ = FindChildByName2<SCtrlPart>(L"blod_bottom");
  sliderWatermark_ = FindChildByName(L"slider_show_wtmark");
  sliderKeystrokes_ = FindChildByName(L"slider_show_operate");
  sliderSegments_ = FindChildByName(L"slider_subsection");
  sliderAutoStop_ = FindChildByName(L"slider_auto_stop");
  btnWatermark_ = FindChildByName(L"btn_show_wtmark");
  btnSegments_ = FindChildByName(L"btn_subsection");
  btnAutoStop_ = FindChildByName(L"btn_auto_stop");
  btnKeystrokes_ = FindChildByName(L"btn_show_operate");
  tabMain_ = FindChildByName2<STabCtrl>(L"tab_main");
  btnPageNormal_ = FindChildByName(L"btn_page_normal");
  btnPageFileList_ = FindChildByName(L"btn_page_filelist");
}

void SViewMain::SelectMode(CMgrMode& modes, CFileSetting& setting) {
  const ModeBuilderPtr current = modes.GetCurrentBuilder();
  IModeBuilder* builder = current.get();
  const int modeType = builder ? builder->GetModeType() : -1;
  if (mainOp_) {
    mainOp_->SetAttribute(L"size", builder && builder->IsAudioOnly() ? L"0,0" : L"-2,-2");
    if (auto* player = static_cast<CObsPlayer*>(mainOp_->GetData())) {
      player->editingDisabled = 1;
      player->SetTask(builder ? builder->GetRecTask() : nullptr);
    }
  }
  FillModeCombo(setting);
  FillSoundCombo(setting);
  ShowModeRows(modeType);
  FillCameraLists(modes, builder, modeType);
  FillResolutionList(modes, builder, modeType);
  FillMonitorCombo(modes);
  SetSwitches(setting);
  OnTimer(builder);
  if (recordBar_) recordBar_->UpdateFromMode(setting);
  if (flowDisplayer_) flowDisplayer_->SetButtonsVisible(modeType == kDeviceModeType);
  if (builder) {
    builder->ResizeCanvas(0, 0);
    const auto [width, height] = builder->GetCanvasSize();
    builder->ApplyWtmrks(builder->GetRecTask(), width, height, setting.watermarkOn != 0);
  }
}

void SViewMain::FillModeCombo(CFileSetting& setting) {
  if (!cbbMode_) return;
  QuietEvents quiet(cbbMode_);
  if (cbbMode_->GetCount() == 0) {
    for (const MainViewItem& item : ModeComboItems()) cbbMode_->InsertItem(-1, item.text, -1, item.data);
  }
  // The camera overlay has no entry: the list keeps what it shows.
  const int index = ModeComboIndexOf(setting.mode);
  if (index >= 0) cbbMode_->SetCurSel(index);
}

void SViewMain::FillSoundCombo(CFileSetting& setting) {
  if (!cbbAudioIn_) return;
  QuietEvents quiet(cbbAudioIn_);
  cbbAudioIn_->ResetContent();
  const int wanted = SoundComboData(setting.microphoneOn != 0, setting.systemSoundOn != 0);
  int selected = -1;
  for (const MainViewItem& item : SoundComboItems(setting.mode)) {
    const int index = cbbAudioIn_->InsertItem(-1, STranslatorMgr::Instance().tr(item.text, kTextContext), -1, item.data);
    if (item.data == wanted) selected = index;
  }
  cbbAudioIn_->SetCurSel(selected);
}

void SViewMain::ShowModeRows(int modeType) {
  if (btnCreateTask_) btnCreateTask_->SetVisible(TRUE, TRUE);
  if (!winMonitor_ || !monitorPadding_) return;
  winMonitor_->SetVisible(TRUE, TRUE);
  if (modeType == kFullScreenType) {
    winMonitor_->SetAttribute(L"size", L"-2,36");
    monitorPadding_->SetAttribute(L"weight", L"1");
  } else if (modeType == 1 || modeType == 2 || modeType == 3 || modeType == 5 || modeType == kSoundOnlyType) {
    winMonitor_->SetVisible(FALSE, TRUE);
    winMonitor_->SetAttribute(L"size", L"0,0");
    monitorPadding_->SetAttribute(L"weight", L"0");
  }
}

void SViewMain::FillMonitorCombo(CMgrMode& modes) {
  if (!cbbMonitor_) return;
  QuietEvents quiet(cbbMonitor_);
  IRecSrcMonitor* monitor = modes.GetCurrentMonitorSource();
  if (cbbMonitor_->GetCount() == 0 && monitor) {
    for (const auto& [name, index] : monitor->GetMonitorList())
      cbbMonitor_->InsertItem(-1, NumberedMonitorName(index), -1, index);
  }
  if (!monitor || !cbbMonitor_->IsVisible()) return;
  for (int i = 0; i < cbbMonitor_->GetCount(); ++i) {
    if (cbbMonitor_->GetItemData(i) == monitor->GetMonitor()) {
      cbbMonitor_->SetCurSel(i);
      break;
    }
  }
}

void SViewMain::SetSwitches(CFileSetting& setting) {
  QuietEvents a(sliderAutoStop_), w(sliderWatermark_), s(sliderSegments_), k(sliderKeystrokes_);
  if (SDlgTipKeyboardMouse* keystrokes = ExistingKeyMouseTipWnd()) SetSwitch(sliderKeystrokes_, keystrokes->IsEnable());
  SetSwitch(sliderAutoStop_, setting.autoStopOn != 0);
  SetSwitch(sliderWatermark_, setting.watermarkOn != 0);
  SetSwitch(sliderSegments_, setting.segmentsOn != 0);
}

void SViewMain::OnRecordStateChanged(IModeBuilder* builder, CFileSetting& setting) {
  if (recordBar_) recordBar_->UpdateButtonTexts(builder, setting);
  IRecOutput* output = builder ? builder->GetRecOutput() : nullptr;
  const bool recording = output && output->HasState(IRecOutput::kStateActive);
  const bool paused = output && output->HasState(IRecOutput::kStatePaused);
  for (SWindow* w : {static_cast<SWindow*>(cbbResolution_), static_cast<SWindow*>(cbbCameraMode_),
                     static_cast<SWindow*>(cbbMonitor_), static_cast<SWindow*>(cbbMode_),
                     static_cast<SWindow*>(cbbAudioIn_), btnCameraConfigure_, sliderWatermark_, sliderAutoStop_,
                     sliderSegments_, btnWatermark_, windowRow_})
    Enable(w, !recording);
  // The end of a recording turns its once-only options off: the switches show the setting as it is.
  SetSwitches(setting);
  if (flowDisplayer_) flowDisplayer_->UpdateButtons(builder);
  if (animateTiming_) {
    if (builder && builder->GetModeType() == kSoundOnlyType && recording && !paused) animateTiming_->Start();
    else animateTiming_->Stop();
  }
}

void SViewMain::SwitchPreviewTab() {
  MarkPageButton(btnPageNormal_, currentPage_ == kRecordingPage);
  MarkPageButton(btnPageFileList_, currentPage_ == kFileListPage);
  ShowFlowDisplayer(true);
  if (tabMain_) tabMain_->SetCurSel(currentPage_);
}

void SViewMain::ShowFlowDisplayer(bool show) {
  if (!flowDisplayer_ || !flowDisplayer_->m_hWnd) return;
  flowDisplayer_->ShowWindow(show && currentPage_ == kRecordingPage ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (show) PlaceFlowDisplayer();
}

void SViewMain::PlaceFlowDisplayer() {
  if (mainOp_) mainOp_->UpdateRealWndPos();
}

void SViewMain::MarkPageButton(SWindow* button, bool current) {
  if (!button) return;
  button->SetCheck(current);
  // The button's skin shows no checked state: the page shown gets a look of its own.
  button->SetAttribute(L"skin", current ? kCurrentPageSkin : kPageSkin, FALSE);
  button->SetAttribute(L"colorText", current ? kCurrentPageText : kPageText, FALSE);
}

void SViewMain::ShowFileListPage() {
  currentPage_ = kFileListPage;
  SwitchPreviewTab();
}

void SViewMain::ShowLoading() {
  if (loading_) loading_->ShowOver(m_hWnd);
}

void SViewMain::HideLoading() {
  if (loading_) loading_->HideBehind(m_hWnd);
}

}  // namespace SOUI
