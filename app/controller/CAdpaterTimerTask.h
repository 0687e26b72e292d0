#pragma once
// The scheduled-recording list: the records in time order as the manager keeps them, which one
// runs, the rows of the list view "lv_task" (name, span, mode, state and a remove button), the
// remove action, and the observers told when the records changed (the list's rows redraw then).
// Nothing is copied: every count and row is read from the manager when asked.
//
// A row's remove button acts on the record the row showed (by its date), never on whatever now
// sits at the row's position: a task finishing between drawing and the click removes nothing
// else.
//
// Threading: user-interface thread only.
#include <functional>
#include <map>
#include <string>

#include "app/controller/CDataTimerRec.h"
#include "uikit/adapter/SMcAdapterBaseEx.h"

class CBllRecord;
class CMgrRecTimer;

namespace SOUI {
class EventArgs;
}  // namespace SOUI

class CAdpaterTimerTask : public SOUI::SMcAdapterBaseEx {
 public:
  // The box of a refused remove.
  static constexpr wchar_t kRemoveRunningLine[] = L"当前任务正在执行中，移除任务失败！";
  // The two row looks, alternating from the first row.
  static constexpr wchar_t kEvenRowClass[] = L"cls_lsv_item2";
  static constexpr wchar_t kOddRowClass[] = L"cls_lsv_item";

  // Null until the queue has been loaded: the list is empty then.
  void SetRecTimer(CMgrRecTimer* manager) { manager_ = manager; }
  CMgrRecTimer* GetRecTimer() const { return manager_; }
  void SetOwner(CBllRecord* owner) { owner_ = owner; }
  CBllRecord* GetOwner() const { return owner_; }

  int getCount() override;
  void getView(int position, SOUI::SItemPanel* item, pugi::xml_node xmlTemplate) override;
  std::wstring GetColumnName(int column) override;
  bool OnDropSelection(int, SOUI::SelectionList&) override { return true; }

  // The time column: "每日 08:00:00-09:00:00", or "2024-05-06 10:00:00-10:30:00" for one day.
  static std::wstring FormatTimeSpan(const CTimerDate& date);
  // A row's remove button: removes the record the row showed (RemoveRecordOf).
  bool OnRemove(SOUI::EventArgs* evt);

  // `position` below getCount.
  CDataTimerRec GetRecordAt(int position) const;
  CDataTimerRec GetRunningRecord() const;
  bool RemoveAt(int position);
  // Refuses (a box says so, false) a record whose span meets the running one's; otherwise erases
  // the record stored under the date and takes it off the scheduler. False, keeping it, when the
  // queue file could not be written; false, changing nothing, when no record is stored there.
  bool RemoveRecordOf(const CTimerDate& date);

  // The observer is called on every change; the id takes it off again.
  int AddObserver(std::function<void()> observer);
  void RemoveObserver(int id);
  // The list views and the observers.
  void notifyDataSetChanged() override;

 private:
  CMgrRecTimer* manager_ = nullptr;
  CBllRecord* owner_ = nullptr;
  std::map<int, std::function<void()>> observers_;
  int nextObserver_ = 1;
  // The date each row position showed when last drawn; a remove button carries its position.
  std::map<int, CTimerDate> rowDates_;
};
