#pragma once
// Jobs keyed by their spans, ordered by CTimerDate::IsBefore, so that looking a span up finds the
// stored span that collides with it (overlaps or touches it). That ordering is a strict weak
// order only over spans that are pairwise apart; this map therefore never stores two colliding
// keys: Insert, the only way in, refuses a key that collides with a stored one.
//
// Threading: none of its own; the store's lock guards it.
#include <map>
#include <memory>

#include "modes/scheduler/CTimerDate.h"
#include "modes/scheduler/ITimerTask.h"

class CTimerTaskMap {
 public:
  using TaskPtr = std::shared_ptr<ITimerTask>;
  struct SpanBefore {
    bool operator()(const CTimerDate& a, const CTimerDate& b) const { return a.IsBefore(b); }
  };
  using Entries = std::map<CTimerDate, TaskPtr, SpanBefore>;

  // The job stored under a key that collides with the date; empty when none does.
  TaskPtr Find(const CTimerDate& date) const;
  bool Collides(const CTimerDate& date) const;
  // Whether every stored span ends before the date starts (true when empty).
  bool AllEndBefore(const CTimerDate& date) const;
  // False, changing nothing, for an empty job or a date that collides with a stored key.
  bool Insert(const CTimerDate& date, TaskPtr task);
  // Erases the entry colliding with the date and hands back its job; empty when none did.
  TaskPtr Take(const CTimerDate& date);
  void Clear() { entries_.clear(); }

  const Entries& GetEntries() const { return entries_; }
  bool IsEmpty() const { return entries_.empty(); }
  int GetSize() const { return static_cast<int>(entries_.size()); }

 private:
  Entries entries_;
};
