#include "ui/camera/SDlgFlowDisplayer.h"

#include <algorithm>

#include "app/controller/CBllMain.h"
#include "app/controller/IRecordViews.h"
#include "engine/output/IRecOutput.h"
#include "engine/sources/IRecSrcDShow.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/task_sources.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/win32/core/messages.h"
#include "resources/uires.h"

namespace SOUI {
namespace {

constexpr DWORD kDisplayerStyle = WS_POPUP;
constexpr DWORD kDisplayerExStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED;
constexpr int kItemQuarterTurn = 90;

// The current mode's task with its camera, or nothing.
struct CameraItem {
  IRecTask* task = nullptr;
  std::string name;
};

CameraItem CurrentCameraItem() {
  CMgrMode& modes = CBllMain::GetInstance()->record.modes;
  const ModeBuilderPtr builder = modes.FindBuilder(modes.GetCurrentKey());
  IRecTask* task = builder ? builder->GetRecTask() : nullptr;
  IRecSrcDShow* camera = GetTaskDShowSource(task);
  if (!camera) return {};
  return {task, camera->GetName()};
}

void ShowModeAgain() {
  CBllMain* main = CBllMain::GetInstance();
  if (IRecordViews* views = GetRecordViews()) views->SelectMode(main->record.modes, main->setting);
}

}  // namespace

SDlgFlowDisplayer::SDlgFlowDisplayer() : SDlgBaseWnd(UIRES.LAYOUT.dlg_flow_displayer) {}

HWND SDlgFlowDisplayer::Create(HWND owner) {
  return SHostWnd::Create(owner, kDisplayerStyle, kDisplayerExStyle, 0, 0, 0, 0);
}

void SDlgFlowDisplayer::SetButtonsVisible(bool visible) {
  for (SWindow* button : {btnRotate_, btnMirror_})
    if (button) button->SetVisible(visible ? TRUE : FALSE, TRUE);
  GetRoot()->Invalidate();
}

void SDlgFlowDisplayer::UpdateButtons(IModeBuilder* builder) {
  IRecOutput* output = builder ? builder->GetRecOutput() : nullptr;
  const bool busy = output && (output->HasState(IRecOutput::kStateStarting) || output->HasState(IRecOutput::kStateActive));
  for (SWindow* button : {btnRotate_, btnMirror_})
    if (button) button->EnableWindow(busy ? FALSE : TRUE, TRUE);
}

void SDlgFlowDisplayer::RotateCamera() {
  if (const CameraItem camera = CurrentCameraItem(); camera.task) {
    const int turned = static_cast<int>(camera.task->GetSourceRotation(camera.name));
    camera.task->SetRotation(camera.name, static_cast<float>((turned + kItemQuarterTurn) % 360));
  }
  ShowModeAgain();
}

void SDlgFlowDisplayer::MirrorCamera() {
  if (const CameraItem camera = CurrentCameraItem(); camera.task) {
    SourceTransform transform = camera.task->GetSourceTransform(camera.name);
    transform.scaleX = -transform.scaleX;
    camera.task->SetSourceTransform(camera.name, transform);
    // The flipped picture now lies left of where it was: its top-left corner goes back to the origin.
    const RECT rc = camera.task->GetSourceRect(camera.name);
    camera.task->MoveBy(camera.name, -std::min(rc.left, rc.right), -std::min(rc.top, rc.bottom));
  }
  ShowModeAgain();
}

BOOL SDlgFlowDisplayer::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                             DWORD msgMapId) {
  if (msg == WM_INITDIALOG) {
    btnRotate_ = FindChildByName(L"btn_rotate");
    btnMirror_ = FindChildByName(L"btn_mirror");
  }
  return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL SDlgFlowDisplayer::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() != EventCmd::EventID) return FALSE;
  if (evt->nameFrom == L"btn_rotate") RotateCamera();
  else if (evt->nameFrom == L"btn_mirror") MirrorCamera();
  else return FALSE;
  return TRUE;
}

}  // namespace SOUI
