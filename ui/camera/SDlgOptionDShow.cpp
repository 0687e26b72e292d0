#include "ui/camera/SDlgOptionDShow.h"

#include <cstdlib>
#include <utility>

#include "app/controller/CBllMain.h"
#include "engine/canvas/CObsVideoHelper.h"
#include "engine/placement/source_placement.h"
#include "engine/preview/player/CObsPlayer.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcDShow.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/CObsRecTask.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/task_sources.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/window/quiet_events.h"
#include "platform/win32/core/messages.h"
#include "resources/uires.h"
#include "ui/camera/CTaskInitData.h"
#include "uikit/controls/combobox/SComboBoxEx.h"
#include "uikit/controls/realwndex/SRealWndEx.h"
#include "uikit/registry/recall_results.h"

namespace SOUI {
namespace {

constexpr wchar_t kListTaskName[] = L"SDlgOptionDShow";
constexpr int kTurnStep = 90;
constexpr int kFullTurn = 360;

bool EngineReady() {
  CObsEngine* engine = CObsEngine::GetInstance();
  return engine->initState == CObsEngine::kBuilt && engine->IsCoreStarted();
}

// The camera whose lists are read; a task without one gets one, so that the lists still fill.
IRecSrcDShow* CameraToList(IRecTask* task) {
  if (IRecSrcDShow* camera = GetTaskDShowSource(task)) return camera;
  return task ? dynamic_cast<IRecSrcDShow*>(task->AddSourceOfType(RecSrcDShow)) : nullptr;
}

// One item per entry in list order, the one whose value is `current` chosen, else the first.
void FillCombo(SComboBoxEx* combo, const std::map<std::string, std::string>& list, const std::string& current) {
  if (!combo) return;
  QuietEvents quiet(combo);
  combo->ResetContent();
  int chosen = 0;
  int index = 0;
  for (const auto& [text, value] : list) {
    combo->InsertItem(index, Utf8ToWideStr(text), -1, 0);
    if (value == current) chosen = index;
    ++index;
  }
  combo->SetCurSel(chosen);
}

// The value of the combo's chosen item in `list`; null when nothing listed is chosen (the
// "加载中..." item before the lists came).
const std::string* ChosenValue(SComboBoxEx* combo, const std::map<std::string, std::string>& list) {
  const int index = combo ? combo->GetCurSel() : -1;
  if (index < 0) return nullptr;
  const auto found = list.find(Utf8Str(combo->GetLBText(index)));
  return found == list.end() ? nullptr : &found->second;
}

}  // namespace

SDlgOptionDShow::SDlgOptionDShow(IRecTask* cameraTask, bool fitCanvas)
    : SDlgBase(UIRES.LAYOUT.XML_VDSETTING),
      previewTask_(EngineReady() ? new CObsRecTask() : nullptr),
      cameraTask_(cameraTask),
      fitCanvas_(fitCanvas) {}

// The list task reads the camera: it ends before anything else goes.
SDlgOptionDShow::~SDlgOptionDShow() { tasks_.CancelAll(); }

void SDlgOptionDShow::OnInitDialog() {
  TakePreviewSource();
  if (previewSource_) {
    const auto [width, height] = previewSource_->GetSize();
    CObsVideoHelper::GetInstance()->SetCanvasSize(width, height);
  }
  device_ = FindChildByName2<SComboBoxEx>(L"device");
  resolution_ = FindChildByName2<SComboBoxEx>(L"resolution");
  if (auto* host = FindChildByName2<SRealWndEx>(L"min_op")) player_ = static_cast<CObsPlayer*>(host->GetData());
  if (player_) player_->SetTask(previewTask_.get());
  tasks_.AddTask(kListTaskName, std::make_shared<CTaskInitData>(CameraToList(cameraTask_), m_hWnd));
  initialised_ = true;
}

void SDlgOptionDShow::TakePreviewSource() {
  previewSource_ = GetTaskDShowSource(cameraTask_);
  if (!previewSource_) return;
  if (!previewSource_->GetActive()) {
    CBllMain::GetInstance()->record.modes.DeactivateCameraSources();
    previewSource_->SetActive(true);
  }
  if (previewTask_) previewTask_->AddSource(previewSource_);
}

void SDlgOptionDShow::OnListsReady(std::unique_ptr<CameraListRecord> record) {
  devices_ = std::move(record->devices);
  resolutions_ = std::move(record->resolutions);
  startDeviceId_ = record->deviceId;
  startResolution_ = record->resolution;
  TakePreviewSource();
  if (previewSource_ && previewTask_) {
    const std::string name = previewSource_->GetName();
    previewTask_->SetRotation(name, cameraTask_->GetSourceRotation(name));
    AlignSourceTopLeft(previewTask_.get(), previewSource_);
  }
  FillCombo(device_, devices_, record->deviceId);
  FillCombo(resolution_, resolutions_, record->resolution);
  record.reset();
  FitCanvasTo(cameraTask_);
  listsArrived_ = true;
  if (HasState(kEndPending)) Close(pendingCode_);
}

void SDlgOptionDShow::OnDeviceChosen() {
  if (!previewSource_ || !initialised_) return;
  const std::string* id = ChosenValue(device_, devices_);
  if (!id) return;
  previewSource_->SetVideoDeviceId(*id);
  resolutions_ = previewSource_->GetResolutionList();
  FillCombo(resolution_, resolutions_, previewSource_->GetResolution());
}

void SDlgOptionDShow::OnResolutionChosen() {
  if (!previewSource_ || !initialised_) return;
  const std::string* value = ChosenValue(resolution_, resolutions_);
  if (!value) return;
  previewSource_->SetResolution(*value);
  if (value->empty() || !fitCanvas_) return;
  FitCanvasTo(previewTask_.get());
  AlignSourceTopLeft(previewTask_.get(), previewSource_);
}

void SDlgOptionDShow::Rotate() {
  if (!previewSource_ || !previewTask_) return;
  const std::string name = previewSource_->GetName();
  const int turned = static_cast<int>(previewTask_->GetSourceRotation(name));
  previewTask_->SetRotation(name, static_cast<float>((turned + kTurnStep) % kFullTurn));
  FitCanvasTo(previewTask_.get());
}

void SDlgOptionDShow::FitCanvasTo(IRecTask* task) {
  if (!task || !previewSource_) return;
  // A mirrored item's box runs from right to left.
  const RECT box = task->GetSourceRect(previewSource_->GetName());
  CObsVideoHelper::GetInstance()->SetCanvasSize(std::abs(box.right - box.left), std::abs(box.bottom - box.top));
}

void SDlgOptionDShow::Close(INT_PTR code) {
  if (!listsArrived_) {
    AddState(kEndPending);
    pendingCode_ = code;
    return;
  }
  ApplyResult(code != kClosed);
  EndDialog(code);
}

void SDlgOptionDShow::ApplyResult(bool confirmed) {
  if (player_) player_->SetTask(cameraTask_);
  if (!previewSource_) return;
  const std::string name = previewSource_->GetName();
  if (previewTask_) {
    const float rotation = previewTask_->GetSourceRotation(name);
    previewTask_->DetachSource(name, false);
    // Negative: the camera never reached the preview scene, so it was not turned there.
    if (confirmed && rotation >= 0) cameraTask_->SetRotation(name, rotation);
  }
  if (confirmed) {
    AlignSourceBottomRight(cameraTask_, previewSource_, 0, 0);
    return;
  }
  previewSource_->SetVideoDeviceId(startDeviceId_);
  previewSource_->SetResolution(startResolution_);
}

int SDlgOptionDShow::CloseByRecall() {
  Close(kDlgClosedByRecall);
  return kDlgClosedByRecall;
}

BOOL SDlgOptionDShow::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                           DWORD msgMapId) {
  switch (msg) {
    case WM_INITDIALOG:
      OnInitDialog();
      break;
    case WM_CLOSE:
      Close(kClosed);
      result = 0;
      return TRUE;
    case WM_CAMERA_LIST_READY: {
      std::unique_ptr<CameraListRecord> record(reinterpret_cast<CameraListRecord*>(lParam));
      const BOOL handled = SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
      if (record) OnListsReady(std::move(record));
      return handled;
    }
    default:
      break;
  }
  return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL SDlgOptionDShow::_HandleEvent(EventArgs* evt) {
  const std::wstring& name = evt->nameFrom;
  if (evt->GetEventID() == EventCBSelChange::EventID) {
    if (name == L"device") OnDeviceChosen();
    else if (name == L"resolution") OnResolutionChosen();
    else return SDlgBase::_HandleEvent(evt);
    return TRUE;
  }
  if (evt->GetEventID() != EventCmd::EventID) return SDlgBase::_HandleEvent(evt);
  if (name == L"btn_close") Close(kClosed);
  else if (name == L"btn_ok") Close(kConfirmed);
  else if (name == L"btn_videoConfigure") {
    if (previewSource_) previewSource_->ShowVideoConfig();
  } else if (name == L"btn_rotate") Rotate();
  else return SDlgBase::_HandleEvent(evt);
  return TRUE;
}

}  // namespace SOUI
