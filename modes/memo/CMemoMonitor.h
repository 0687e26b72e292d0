#pragma once
// The memo of a monitor source: cursor, compatible capture and monitor index.
#include "modes/memo/IMemoSrcBase.h"

class CMemoMonitor : public MemoSrcOf<CMemoMonitor, MemoMonitor, RecSrcMonitor> {
 public:
  // Captures `source` when both are given and it is a monitor source.
  CMemoMonitor(IRecTask* task, IRecSrc* source);

  int Save(pugi::xml_node parent) override;
  int Load(pugi::xml_node node) override;

 protected:
  // An index the engine does not list falls back to 0, in the memo too.
  bool Configure(IRecTask* task, IRecSrc* source, bool added) override;

 private:
  bool cursor_ = true;
  bool compatable_ = false;
  int index_ = -1;
};
