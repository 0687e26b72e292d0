#include "dialogs/rectask/SDlgOptionTimerTask.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <map>
#include <vector>

#include "app/controller/CAdpaterTimerTask.h"
#include "app/controller/CBllRecord.h"
#include "app/controller/CDataTimerRec.h"
#include "app/controller/CMgrRecTimer.h"
#include "dialogs/rectask/timer_task_checks.h"
#include "dialogs/region/SDlgOptionCrop.h"
#include "dialogs/rectask/timer_task_memo.h"
#include "engine/enum/monitor_enum.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/factory/CreateModeBuilder.h"
#include "modes/memo/CMemoTask.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/datetime/SDateTimePicker.h"
#include "platform/kit/controls/tab/STabCtrl.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/window/quiet_events.h"
#include "platform/win32/core/wide_numbers.h"
#include "resources/uires.h"
#include "uikit/controls/combobox/SComboBoxEx.h"
#include "uikit/msgbox/SDlgTipChina.h"

namespace SOUI {
namespace {

constexpr wchar_t kBoxTitle[] = L"提示";
constexpr wchar_t kBoxOk[] = L"确定";
constexpr int kDefaultRegionWidth = 1000;
constexpr int kDefaultRegionHeight = 600;
constexpr std::uint64_t kUnitsPerHour = 3600ULL * 1000 * CTimerDate::kUnitsPerMillisecond;

struct Choice {
  const wchar_t* text;
  int value;
};
constexpr Choice kModes[] = {{L"全屏", SDlgOptionTimerTask::kModeFullscreen},
                             {L"自定义区域", SDlgOptionTimerTask::kModeCustomArea},
                             {L"录音", SDlgOptionTimerTask::kModeSound}};
constexpr Choice kVoices[] = {{L"麦克风和系统声音", kVoiceBoth},
                              {L"仅麦克风", kVoiceMicrophone},
                              {L"仅系统声音", kVoiceSystem},
                              {L"不录声音", kVoiceNone}};

void Fill(SComboBoxEx* combo, const std::vector<Choice>& choices) {
  if (!combo) return;
  QuietEvents quiet(combo);
  combo->ResetContent();
  for (const Choice& choice : choices) combo->InsertItem(combo->GetCount(), choice.text, -1, choice.value);
  if (combo->GetCount() > 0) combo->SetCurSel(0);
}

int ChosenValue(SComboBoxEx* combo, int fallback) {
  const int index = combo ? combo->GetCurSel() : -1;
  return index >= 0 ? static_cast<int>(combo->GetItemData(index)) : fallback;
}

std::wstring TwoDigits(int value) {
  wchar_t text[16] = {};
  std::swprintf(text, std::size(text), L"%02d", value);
  return text;
}

std::wstring ProposedName(const SYSTEMTIME& now) {
  wchar_t text[64] = {};
  std::swprintf(text, std::size(text), L"Task-%02d%02d%02d-%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  return text;
}

}  // namespace

SDlgOptionTimerTask::SDlgOptionTimerTask(CAdpaterTimerTask* tasks)
    : SDlgOption(UIRES.LAYOUT.dlg_option_timerTask), tasks_(tasks), manager_(tasks ? tasks->GetRecTimer() : nullptr) {
  const std::map<int, RECT> monitors = ParseObsMonitorList(nullptr);
  const RECT m = monitors.contains(0) ? monitors.at(0) : RECT{0, 0, kDefaultRegionWidth, kDefaultRegionHeight};
  region_.left = m.left + (m.right - m.left - kDefaultRegionWidth) / 2;
  region_.top = m.top + (m.bottom - m.top - kDefaultRegionHeight) / 2;
  region_.right = region_.left + kDefaultRegionWidth;
  region_.bottom = region_.top + kDefaultRegionHeight;
  margins_ = {region_.left - m.left, region_.top - m.top, m.right - region_.right, m.bottom - region_.bottom};
}

void SDlgOptionTimerTask::OnInitDialog() {
  name_ = FindChildByName(L"edit_name");
  everyday_ = FindChildByName(L"radio_everyday");
  start_ = FindChildByName(L"dtp_start");
  hours_ = FindChildByName(L"edit_duration_hour");
  minutes_ = FindChildByName(L"edit_duration_minute");
  seconds_ = FindChildByName(L"edit_duration_second");
  mode_ = FindChildByName2<SComboBoxEx>(L"cbb_mode");
  monitor_ = FindChildByName2<SComboBoxEx>(L"cbb_monitor");
  voice_ = FindChildByName2<SComboBoxEx>(L"cbb_voice");
  InitControls();
  initialised_ = true;
}

void SDlgOptionTimerTask::InitControls() {
  const SYSTEMTIME now = manager_ ? manager_->Now() : LocalClock();
  if (name_) name_->SetWindowText(ProposedName(now));
  if (auto* picker = dynamic_cast<SDateTimePicker*>(start_)) {
    SYSTEMTIME start = now;
    start.wMilliseconds = 0;
    picker->SetTime(SystemTimeOfValue(FileTimeValueOf(start) + kUnitsPerHour));
  }
  Fill(mode_, {std::begin(kModes), std::end(kModes)});
  Fill(voice_, {std::begin(kVoices), std::end(kVoices)});
  std::vector<Choice> monitors;
  std::vector<std::wstring> names;
  for (const auto& [index, rect] : ParseObsMonitorList(nullptr)) names.push_back(NumberedMonitorName(index));
  int index = 0;
  for (const std::wstring& name : names) monitors.push_back({name.c_str(), index++});
  Fill(monitor_, monitors);
  UpdateModePage();
}

BOOL SDlgOptionTimerTask::_HandleEvent(EventArgs* evt) {
  const std::wstring& name = evt->nameFrom;
  const auto id = evt->GetEventID();
  if (id == EventCmd::EventID) {
    if (name == L"btn_close" || name == L"btn_no") EndDialog(kClosed);
    else if (name == L"btn_ok") OnCreateTask();
    else if (name == L"btn_selCrop") SelectRegion();
    else if (name == L"btn_duration_up" || name == L"btn_duration_down") OnDurationStep(name == L"btn_duration_up");
    else return SDlgOption::_HandleEvent(evt);
    return TRUE;
  }
  if (!initialised_) return SDlgOption::_HandleEvent(evt);
  if (id == EventCBSelChange::EventID && name == L"cbb_mode") {
    UpdateModePage();
    return TRUE;
  }
  if (id == EventRENotify::EventID && static_cast<EventRENotify*>(evt)->iNotify == kEnChange) {
    auto* edit = dynamic_cast<SWindow*>(evt->sender);
    if (edit && (edit == hours_ || edit == minutes_ || edit == seconds_)) {
      OnDurationEdit(edit);
      return TRUE;
    }
  }
  return SDlgOption::_HandleEvent(evt);
}

void SDlgOptionTimerTask::UpdateModePage() {
  auto* tabs = FindChildByName2<STabCtrl>(L"tab_opt");
  if (!tabs) return;
  const int mode = ChosenValue(mode_, kModeFullscreen);
  QuietEvents quiet(tabs);
  if (mode == kModeFullscreen) {
    tabs->SetCurSel(0);
    tabs->SetAttribute(L"size", L"-2,56");
  } else if (mode == kModeCustomArea) {
    tabs->SetCurSel(1);
    tabs->SetAttribute(L"size", L"-2,52");
    wchar_t text[64] = {};
    std::swprintf(text, std::size(text), L"宽:%d  高:%d", static_cast<int>(region_.right - region_.left),
                  static_cast<int>(region_.bottom - region_.top));
    if (SWindow* size = FindChildByName(L"txt_crop_area")) size->SetWindowText(text);
  } else {
    tabs->SetCurSel(2);
    tabs->SetAttribute(L"size", L"-2,0");
  }
  GetRoot()->UpdateLayout();
}

int SDlgOptionTimerTask::DurationSeconds() {
  auto read = [](SWindow* edit) { return edit ? _wtoi(edit->GetWindowText()) : 0; };
  return read(hours_) * 3600 + read(minutes_) * 60 + read(seconds_);
}

std::int64_t SDlgOptionTimerTask::GetDurationMs() { return static_cast<std::int64_t>(DurationSeconds()) * 1000; }

void SDlgOptionTimerTask::ShowDuration(int totalSeconds) {
  const int values[] = {totalSeconds / 3600, totalSeconds % 3600 / 60, totalSeconds % 60};
  SWindow* edits[] = {hours_, minutes_, seconds_};
  for (int i = 0; i < 3; ++i) {
    if (!edits[i]) continue;
    QuietEvents quiet(edits[i]);
    edits[i]->SetWindowText(TwoDigits(values[i]));
  }
}

void SDlgOptionTimerTask::OnDurationStep(bool up) {
  ShowDuration(std::clamp(DurationSeconds() + (up ? 1 : -1), 0, static_cast<int>(kMaxTaskSeconds)));
}

void SDlgOptionTimerTask::OnDurationEdit(SWindow* edit) {
  const int value = _wtoi(edit->GetWindowText());
  const int most = edit == hours_ ? 24 : 60;
  if (value >= 0 && value <= most) return;
  QuietEvents quiet(edit);
  edit->SetWindowText(L"01");
}

void SDlgOptionTimerTask::SelectRegion() {
  SDlgOptionCrop crop(regionMonitor_, region_);
  if (crop.DoModal(m_hWnd) == SDlgOptionCrop::kConfirmed) {
    regionMonitor_ = crop.GetMonitorIndex();
    const RECT chosen = crop.GetCropRect();
    const RECT m = crop.GetMonitorRect(regionMonitor_);
    region_ = RECT{chosen.left + m.left, chosen.top + m.top, chosen.right + m.left, chosen.bottom + m.top};
    margins_ = {chosen.left, chosen.top, (m.right - m.left) - chosen.right, (m.bottom - m.top) - chosen.bottom};
  }
  UpdateModePage();
}

void SDlgOptionTimerTask::ShowRefusal(const std::vector<std::wstring>& lines) {
  SDlgTipChina box(kBoxTitle, kBoxOk, L"");
  for (const std::wstring& line : lines) box.AddLine(line);
  box.DoModal(m_hWnd);
}

void SDlgOptionTimerTask::OnCreateTask() {
  if (!manager_ || !tasks_) return;
  // A length past a day would meet a daily task's own next run: it is cut to a day, visibly.
  const int seconds = std::min(DurationSeconds(), static_cast<int>(kMaxTaskSeconds));
  if (seconds != DurationSeconds()) ShowDuration(seconds);
  TimerTaskEntries entries;
  entries.name = name_ ? name_->GetWindowText() : std::wstring();
  entries.everyday = everyday_ && everyday_->IsChecked();
  if (auto* picker = dynamic_cast<SDateTimePicker*>(start_)) picker->GetTime(entries.start);
  entries.durationMs = GetDurationMs();
  const std::vector<std::wstring> refusal = RefusalLines(entries, manager_->Now());
  if (!refusal.empty()) {
    ShowRefusal(refusal);
    if (IsNameRefusal(refusal) && name_) name_->SetFocus();
    return;
  }
  const int mode = ChosenValue(mode_, kModeFullscreen);
  CDataTimerRec record;
  record.name = entries.name;
  record.modeName = mode_ && mode_->GetCurSel() >= 0 ? mode_->GetLBText(mode_->GetCurSel()) : std::wstring();
  record.modeType = mode;
  record.date.everyday = entries.everyday;
  record.date.start = entries.start;
  record.date.duration = static_cast<std::uint64_t>(entries.durationMs);
  record.builder.reset(CreateModeBuilder(mode));
  if (record.builder) {
    const bool fullscreen = mode == kModeFullscreen;
    const int monitor = fullscreen ? ChosenValue(monitor_, 0) : regionMonitor_;
    const std::array<int, 4> crop = fullscreen ? std::array<int, 4>{0, 0, 0, 0} : margins_;
    record.builder->SetMemoTask(MakeTimerTaskMemo(ChosenValue(voice_, kVoiceBoth), mode != kModeSound, monitor, crop).release());
  }
  CTimerDate date = record.date;
  if (!StoreTask(date, record)) return;
  tasks_->notifyDataSetChanged();
  EndDialog(kCreated);
}

bool SDlgOptionTimerTask::StoreTask(CTimerDate& date, CDataTimerRec& record) {
  std::vector<CTimerDate> nameConflicts;
  std::vector<CTimerDate> timeConflicts;
  if (manager_->CheckConflict(date, record, nameConflicts, timeConflicts)) {
    std::vector<std::wstring> names, sameStart, spans;
    for (const CTimerDate& other : nameConflicts) names.push_back(manager_->FindRecord(other).name);
    for (const CTimerDate& other : timeConflicts) {
      const CDataTimerRec stored = manager_->FindRecord(other);
      if (FileTimeValueOf(stored.date.start) == FileTimeValueOf(date.start)) sameStart.push_back(stored.name);
      spans.push_back(stored.name);
    }
    ShowRefusal({ConflictLine(L"任务名称与", names), ConflictLine(L"开始时间与", sameStart),
                 ConflictLine(L"录制时间与", spans)});
    return false;
  }
  CBllRecord* owner = tasks_->GetOwner();
  using Admission = CMgrRecTimer::Admission;
  const Admission admission = manager_->Admit(date, record, owner ? &owner->timerRecall : nullptr);
  // A queue file it could not write the manager has told of itself.
  if (admission != Admission::kStored && admission != Admission::kNotWritten)
    ShowRefusal(SchedulerRefusalLines(admission == Admission::kExpired));
  return admission == Admission::kStored;
}

}  // namespace SOUI
