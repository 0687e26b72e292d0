#include "modes/scheduler/CTimerTaskMap.h"

CTimerTaskMap::TaskPtr CTimerTaskMap::Find(const CTimerDate& date) const {
  const auto found = entries_.find(date);
  return found == entries_.end() ? nullptr : found->second;
}

bool CTimerTaskMap::Collides(const CTimerDate& date) const { return entries_.find(date) != entries_.end(); }

bool CTimerTaskMap::AllEndBefore(const CTimerDate& date) const {
  // Stored spans are apart, so the last key is the one that ends latest.
  return entries_.empty() || entries_.rbegin()->first.IsBefore(date);
}

bool CTimerTaskMap::Insert(const CTimerDate& date, TaskPtr task) {
  if (!task || Collides(date)) return false;
  entries_.emplace(date, std::move(task));
  return true;
}

CTimerTaskMap::TaskPtr CTimerTaskMap::Take(const CTimerDate& date) {
  const auto found = entries_.find(date);
  if (found == entries_.end()) return nullptr;
  TaskPtr task = std::move(found->second);
  entries_.erase(found);
  return task;
}
