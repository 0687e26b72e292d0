#include "dialogs/rectask/SDlgOptionRectask.h"

#include "app/controller/CAdpaterTimerTask.h"
#include "app/controller/CBllMain.h"
#include "app/controller/CMgrRecTimer.h"
#include "app/paths/app_data_files.h"
#include "dialogs/rectask/SDlgOptionTimerTask.h"
#include "dialogs/rectask/rectask_numbers.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/tab/STabCtrl.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/window/quiet_events.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/process/shell_execute.h"
#include "resources/uires.h"
#include "services/client/IServiceClient.h"
#include "services/client/open_web_page.h"
#include "uikit/controls/combobox/SComboBoxEx.h"
#include "uikit/controls/edit/SCtrlEditEx.h"
#include "uikit/controls/mclistviewex/SMCListViewEx.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace SOUI {
namespace {

constexpr int kOnceOnly = 1;
constexpr int kEveryTime = 2;
constexpr int kByTime = 1;
constexpr int kBySize = 2;
constexpr wchar_t kPageButtons[3][20] = {L"btn_page_subsection", L"btn_page_autoStop", L"btn_page_timer"};
constexpr wchar_t kPageButtonClass[] = L"cls_page_btn";
constexpr wchar_t kOpenPageButtonClass[] = L"cls_page_btn_on";
constexpr wchar_t kLinkPlain[] = L"cls_link_error";
constexpr wchar_t kLinkHighlighted[] = L"cls_link_error_highlight";
constexpr wchar_t kNumberBoxes[][28] = {L"edit_subsection_duration", L"edit_subsection_size", L"edit_auto_stop_size",
                                        L"edit_auto_stop_hour",      L"edit_auto_stop_minute", L"edit_auto_stop_second"};

CBllMain& Controller() { return *CBllMain::GetInstance(); }

bool IsNumberBox(const std::wstring& name) {
  for (const wchar_t* box : kNumberBoxes)
    if (name == box) return true;
  return false;
}

// Fills an empty combo from the choices in key order and selects the item of `value`.
void ShowChoice(SComboBoxEx* combo, const std::map<int, std::wstring>& choices, int value) {
  if (!combo) return;
  QuietEvents quiet(combo);
  if (combo->GetCount() == 0)
    for (const auto& [number, text] : choices) combo->InsertItem(combo->GetCount(), text, -1, number);
  for (int i = 0; i < combo->GetCount(); ++i)
    if (combo->GetItemData(i) == value) combo->SetCurSel(i);
}

void ShowNumber(SWindow* box, std::int64_t value) {
  if (box) box->SetWindowText(std::to_wstring(value));
}

}  // namespace

SDlgOptionRectask::SDlgOptionRectask(int page)
    : SDlgOption(UIRES.LAYOUT.dlg_option_record),
      page_(page),
      repeatChoices_{{kOnceOnly, L"仅生效一次"}, {kEveryTime, L"每次生效"}},
      endActions_{{0, L"无操作"}, {1, L"睡眠"}, {2, L"关机"}},
      setting_(Controller().setting),
      tasks_(Controller().record.timerTaskAdapter),
      taskWatch_([this] { ShowEmptyNotice(); }, [this] { ShowEmptyNotice(); }) {}

BOOL SDlgOptionRectask::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                             DWORD msgMapId) {
  // The list outlives the dialog.
  if (msg == WM_DESTROY && taskList_) {
    taskList_->SetAdapter(nullptr);
    taskList_ = nullptr;
    tasks_.unregisterDataSetObserver(&taskWatch_);
  }
  return SDlgOption::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

void SDlgOptionRectask::OnInitDialog() {
  taskList_ = FindChildByName2<SMCListViewEx>(L"lv_task");
  if (taskList_) taskList_->SetAdapter(&tasks_);
  emptyNotice_ = FindChildByName(L"txt_task_empty");
  if (taskList_) tasks_.registerDataSetObserver(&taskWatch_);
  RefreshControls();
}

void SDlgOptionRectask::ShowEmptyNotice() {
  if (emptyNotice_) emptyNotice_->SetVisible(tasks_.getCount() == 0, TRUE);
}

BOOL SDlgOptionRectask::_HandleEvent(EventArgs* evt) {
  const std::wstring& name = evt->nameFrom;
  auto* sender = dynamic_cast<SWindow*>(evt->sender);
  if (evt->GetEventID() == EventCmd::EventID && OnCommand(name, sender)) return TRUE;
  if (evt->GetEventID() == EventCBSelChange::EventID) {
    if (auto* combo = dynamic_cast<SComboBoxEx*>(sender)) {
      OnChoice(name, combo);
      return TRUE;
    }
  }
  if (evt->GetEventID() == SEvtEditStateChanged::EventID && IsNumberBox(name)) {
    if (!static_cast<SEvtEditStateChanged*>(evt)->editing) CommitNumber(sender);
    return TRUE;
  }
  return SDlgOption::_HandleEvent(evt);
}

BOOL SDlgOptionRectask::OnCommand(const std::wstring& name, SWindow* sender) {
  const int checked = sender && sender->IsChecked() ? 1 : 0;
  if (name == L"btn_close" || name == L"btn_ok") {
    EndDialog(kClosed);
    return TRUE;
  }
  for (int page = kPageSegments; page <= kPageTimer; ++page)
    if (name == kPageButtons[page]) page_ = page;
  if (name == L"chk_subsection") {
    setting_.segmentsOn = checked;
    Controller().CheckSegmentAutoStop(setting_.segmentsOn);
  } else if (name == L"chk_auto_stop") {
    setting_.autoStopOn = checked;
    Controller().CheckSegmentAutoStop(setting_.autoStopOn);
  } else if (name == L"radio_subsection_duration" || name == L"radio_subsection_size") {
    setting_.segmentKind = name == L"radio_subsection_size" ? kBySize : kByTime;
  } else if (name == L"radio_auto_stop_duration" || name == L"radio_auto_stop_size") {
    setting_.autoStopKind = name == L"radio_auto_stop_size" ? kBySize : kByTime;
  } else if (name == L"link_log") {
    OpenLog();
    return TRUE;
  } else if (name == L"btn_instruction") {
    OpenHelpPage();
    return TRUE;
  } else if (name == L"btn_create_timer") {
    CreateTimerTask();
  } else if (name != kPageButtons[page_]) {
    return FALSE;
  }
  RefreshControls();
  return TRUE;
}

void SDlgOptionRectask::OnChoice(const std::wstring& name, SComboBoxEx* combo) {
  const int index = combo->GetCurSel();
  if (index < 0) return;
  const int number = static_cast<int>(combo->GetItemData(index));
  if (name == L"cbx_subsection_times") setting_.segmentsScope = number;
  else if (name == L"cbx_auto_stop_times") setting_.autoStopScope = number;
  else if (name == L"cbx_auto_stop_ended") setting_.endAction = number;
  else return;
  RefreshControls();
}

void SDlgOptionRectask::CommitNumber(SWindow* box) {
  if (!box || !CommitNumberBox(box->GetName(), box->GetWindowText(), setting_)) return;
  RefreshControls();
}

void SDlgOptionRectask::RefreshControls() {
  const bool enabled = !Controller().IsRecordingOrStarting();
  for (int page = kPageSegments; page <= kPageTimer; ++page) {
    SWindow* button = FindChildByName(kPageButtons[page]);
    if (!button) continue;
    button->SetCheck(page == page_);
    // A push button's skin has no checked state: the open page's button takes a look of its own.
    button->SetAttribute(L"class", page == page_ ? kOpenPageButtonClass : kPageButtonClass);
  }
  auto* tabs = FindChildByName2<STabCtrl>(L"tab_main");
  if (tabs) {
    QuietEvents quiet(tabs);
    tabs->SetCurSel(page_);
  }
  if (page_ == kPageSegments) LoadSegmentsPage();
  else if (page_ == kPageAutoStop) LoadAutoStopPage();
  else LoadTimerPage();
  if (tabs) tabs->EnableWindow(enabled, TRUE);
}

void SDlgOptionRectask::LoadSegmentsPage() {
  ShowChoice(FindChildByName2<SComboBoxEx>(L"cbx_subsection_times"), repeatChoices_, setting_.segmentsScope);
  ShowNumber(FindChildByName(L"edit_subsection_duration"), setting_.segmentDuration / kMsPerMinute);
  ShowNumber(FindChildByName(L"edit_subsection_size"), setting_.segmentSize / kBytesPerMiB);
  const bool on = setting_.segmentsOn != 0;
  if (SWindow* check = FindChildByName(L"chk_subsection")) check->SetCheck(on);
  for (const wchar_t* row : {L"wnd_subsection_duration", L"wnd_subsection_size"})
    if (SWindow* window = FindChildByName(row)) window->EnableWindow(on, TRUE);
  if (SWindow* radio = FindChildByName(L"radio_subsection_duration")) radio->SetCheck(setting_.segmentKind == kByTime);
  if (SWindow* radio = FindChildByName(L"radio_subsection_size")) radio->SetCheck(setting_.segmentKind == kBySize);
}

void SDlgOptionRectask::LoadAutoStopPage() {
  ShowChoice(FindChildByName2<SComboBoxEx>(L"cbx_auto_stop_times"), repeatChoices_, setting_.autoStopScope);
  ShowChoice(FindChildByName2<SComboBoxEx>(L"cbx_auto_stop_ended"), endActions_, setting_.endAction);
  ShowNumber(FindChildByName(L"edit_auto_stop_size"), setting_.autoStopSize / kBytesPerMiB);
  const std::int64_t t = setting_.autoStopTime;
  ShowNumber(FindChildByName(L"edit_auto_stop_hour"), t / kMsPerHour);
  ShowNumber(FindChildByName(L"edit_auto_stop_minute"), t % kMsPerHour / kMsPerMinute);
  ShowNumber(FindChildByName(L"edit_auto_stop_second"), t % kMsPerMinute / 1000);
  const bool on = setting_.autoStopOn != 0;
  if (SWindow* check = FindChildByName(L"chk_auto_stop")) check->SetCheck(on);
  for (const wchar_t* row : {L"wnd_auto_stop_duration", L"wnd_auto_stop_size", L"cbx_auto_stop_ended"})
    if (SWindow* window = FindChildByName(row)) window->EnableWindow(on, TRUE);
  if (SWindow* radio = FindChildByName(L"radio_auto_stop_duration")) radio->SetCheck(setting_.autoStopKind == kByTime);
  if (SWindow* radio = FindChildByName(L"radio_auto_stop_size")) radio->SetCheck(setting_.autoStopKind == kBySize);
}

void SDlgOptionRectask::LoadTimerPage() {
  CMgrRecTimer* manager = tasks_.GetRecTimer();
  const bool logged = manager && !manager->GetLogText().empty();
  if (SWindow* link = FindChildByName(L"link_log")) link->SetAttribute(L"class", logged ? kLinkHighlighted : kLinkPlain);
  tasks_.notifyDataSetChanged();
}

void SDlgOptionRectask::OpenLog() {
  CMgrRecTimer* manager = tasks_.GetRecTimer();
  std::wstring path = manager ? manager->GetLogPath() : std::wstring();
  if (path.empty()) path = GetTimerLogPath();
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.hwnd = m_hWnd;
  info.lpVerb = L"open";
  info.lpFile = path.c_str();
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&info);
}

void SDlgOptionRectask::OpenHelpPage() {
  OpenWebPage(m_hWnd, GetServiceClient()->GetHelpUrl());
}

void SDlgOptionRectask::CreateTimerTask() {
  SDlgOptionTimerTask editor(&tasks_);
  editor.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd());
  const int count = tasks_.getCount();
  if (taskList_ && count > 0) {
    taskList_->EnsureVisible(count - 1);
    taskList_->SetSel(count - 1);
  }
}

}  // namespace SOUI
