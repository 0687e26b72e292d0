// The rows of the scheduled-recording list and their remove buttons.
#include <cwchar>

#include "app/controller/CAdpaterTimerTask.h"
#include "platform/kit/controls/listview/SItemPanel.h"
#include "platform/kit/core/EventArgs.h"

using SOUI::EventArgs;
using SOUI::SWindow;

namespace {

constexpr wchar_t kNameText[] = L"txt_name";
constexpr wchar_t kSpanText[] = L"txt_starttime";
constexpr wchar_t kModeText[] = L"txt_mode";
constexpr wchar_t kStateText[] = L"txt_state";
constexpr wchar_t kRemoveButton[] = L"btn_remove";
constexpr wchar_t kEveryDay[] = L"每日";

void ShowText(SOUI::SItemPanel* row, const wchar_t* name, const std::wstring& text) {
  if (SWindow* field = row->FindChildByName(name)) {
    field->SetWindowText(text);
    field->SetToolTipText(text);
  }
}

}  // namespace

std::wstring CAdpaterTimerTask::GetColumnName(int column) { return L"col" + std::to_wstring(column + 1); }

std::wstring CAdpaterTimerTask::FormatTimeSpan(const CTimerDate& date) {
  const SYSTEMTIME& s = date.start;
  const SYSTEMTIME e = date.GetEndTime();
  wchar_t text[96] = {};
  if (date.everyday)
    std::swprintf(text, std::size(text), L"%ls %02d:%02d:%02d-%02d:%02d:%02d", kEveryDay, s.wHour, s.wMinute,
                  s.wSecond, e.wHour, e.wMinute, e.wSecond);
  else
    std::swprintf(text, std::size(text), L"%02d-%02d-%02d %02d:%02d:%02d-%02d:%02d:%02d", s.wYear, s.wMonth, s.wDay,
                  s.wHour, s.wMinute, s.wSecond, e.wHour, e.wMinute, e.wSecond);
  return text;
}

void CAdpaterTimerTask::getView(int position, SOUI::SItemPanel* row, pugi::xml_node xmlTemplate) {
  if (row->GetChildrenCount() == 0) {
    row->CreateChildren(xmlTemplate);
    // The handler belongs to the button made here and goes with it.
    if (SWindow* button = row->FindChildByName(kRemoveButton))
      button->GetEventSet()->subscribeEvent(SOUI::EventCmd::EventID, [this](EventArgs* e) { return OnRemove(e); });
  }
  row->SetAttribute(L"class", position % 2 ? kOddRowClass : kEvenRowClass);
  const CDataTimerRec record = GetRecordAt(position);
  ShowText(row, kNameText, record.name);
  ShowText(row, kStateText, record.state);
  ShowText(row, kSpanText, FormatTimeSpan(record.date));
  ShowText(row, kModeText, record.modeName);
  if (SWindow* button = row->FindChildByName(kRemoveButton)) button->SetUserData(static_cast<ULONG_PTR>(position));
  rowDates_[position] = record.date;
}

bool CAdpaterTimerTask::OnRemove(EventArgs* evt) {
  const auto* button = dynamic_cast<const SWindow*>(evt->sender);
  auto it = button ? rowDates_.find(static_cast<int>(button->GetUserData())) : rowDates_.end();
  // The row's record may have gone meanwhile; the list shows what is left either way.
  if (it == rowDates_.end() || !RemoveRecordOf(it->second)) notifyDataSetChanged();
  return true;
}
