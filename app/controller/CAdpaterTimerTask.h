#pragma once
// The data side of the scheduled-recording list: the records in time order as the manager keeps
// them, which one runs, the remove action, and the observers told when the records changed (the
// list's rows redraw then).
//
// Threading: user-interface thread only.
#include <functional>
#include <map>

#include "app/controller/CDataTimerRec.h"

class CBllRecord;
class CMgrRecTimer;

class CAdpaterTimerTask {
 public:
  // The box of a refused remove.
  static constexpr wchar_t kRemoveRunningLine[] = L"当前任务正在执行中，移除任务失败！";

  // Null until the queue has been loaded: the list is empty then.
  void SetRecTimer(CMgrRecTimer* manager) { manager_ = manager; }
  CMgrRecTimer* GetRecTimer() const { return manager_; }
  void SetOwner(CBllRecord* owner) { owner_ = owner; }
  CBllRecord* GetOwner() const { return owner_; }

  int getCount() const;
  // `position` below getCount.
  CDataTimerRec GetRecordAt(int position) const;
  CDataTimerRec GetRunningRecord() const;
  // Refuses (a box says so, false) the record whose span meets the running one's; otherwise
  // erases it and takes it off the scheduler. False, keeping it, when the queue file could not be
  // written.
  bool RemoveAt(int position);

  // The observer is called on every change; the id takes it off again.
  int AddObserver(std::function<void()> observer);
  void RemoveObserver(int id);
  void notifyDataSetChanged();

 private:
  CMgrRecTimer* manager_ = nullptr;
  CBllRecord* owner_ = nullptr;
  std::map<int, std::function<void()>> observers_;
  int nextObserver_ = 1;
};
