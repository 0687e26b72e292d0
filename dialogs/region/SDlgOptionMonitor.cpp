#include "dialogs/region/SDlgOptionMonitor.h"

#include <string>

#include "app/controller/CBllMain.h"
#include "app/controller/mode_keys.h"
#include "engine/enum/monitor_enum.h"
#include "engine/preview/player/CObsPlayer.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "modes/builders/task_sources.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/win32/core/messages.h"
#include "resources/uires.h"
#include "uikit/controls/combobox/SComboBoxEx.h"
#include "uikit/controls/realwndex/SRealWndEx.h"
#include "uikit/registry/recall_results.h"

namespace SOUI {

SDlgOptionMonitor::SDlgOptionMonitor(IRecTask* task)
    : SDlgBase(UIRES.LAYOUT.XML_MONITORSETTING), task_(task), monitor_(GetTaskMonitorSource(task)) {}

void SDlgOptionMonitor::OnInitDialog() {
  const int current = monitor_ ? monitor_->GetMonitor() : 0;
  monitorRects_ = ParseObsMonitorList(nullptr);
  if (auto* preview = FindChildByName2<SRealWndEx>(L"moniset_op")) {
    if (auto* player = static_cast<CObsPlayer*>(preview->GetData())) player->SetTask(task_);
  }
  monitorList_ = FindChildByName2<SComboBoxEx>(L"monitor_select");
  if (!monitorList_) return;
  monitorList_->GetEventSet()->setMutedState(true);
  monitorList_->ResetContent();
  if (monitor_) {
    for (const auto& [name, index] : monitor_->GetMonitorList()) {
      const int item = monitorList_->InsertItem(monitorList_->GetCount(), NumberedMonitorName(index), -1, index);
      if (index == current) monitorList_->SetCurSel(item);
    }
  }
  if (monitorList_->GetCount() == 0) monitorList_->InsertItem(0, std::wstring(), -1, 0);
  monitorList_->GetEventSet()->setMutedState(false);
}

void SDlgOptionMonitor::ApplyMonitor() {
  if (!monitorList_ || monitorList_->GetCurSel() < 0) return;
  const int index = static_cast<int>(monitorList_->GetItemData(monitorList_->GetCurSel()));
  if (!monitor_ || index == monitor_->GetMonitor()) return;
  const auto found = monitorRects_.find(index);
  const RECT rc = found == monitorRects_.end() ? RECT{0, 0, 0, 0} : found->second;
  CBllMain::GetInstance()->record.SetCanvasSize(kModeKeyFullscreen, rc.right - rc.left, rc.bottom - rc.top);
  monitor_->SetMonitor(index);
}

int SDlgOptionMonitor::CloseByRecall() {
  EndDialog(kDlgClosedByRecall);
  return kDlgClosedByRecall;
}

BOOL SDlgOptionMonitor::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                             DWORD msgMapId) {
  if (msg == WM_INITDIALOG) {
    OnInitDialog();
  } else if (msg == WM_CLOSE) {
    EndDialog(kClosed);
    result = 0;
    return TRUE;
  }
  return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL SDlgOptionMonitor::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() == EventCBSelChange::EventID && evt->nameFrom == L"monitor_select") {
    ApplyMonitor();
    return TRUE;
  }
  if (evt->GetEventID() == EventCmd::EventID) {
    if (evt->nameFrom == L"btn_close") EndDialog(kClosed);
    else if (evt->nameFrom == L"btn_ok") EndDialog(kConfirmed);
    else return SDlgBase::_HandleEvent(evt);
    return TRUE;
  }
  return SDlgBase::_HandleEvent(evt);
}

}  // namespace SOUI
