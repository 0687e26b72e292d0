#pragma once
// Makes memos by memo type or by the kind of a live source. Stateless; one per process.
//
// Threading: any thread; the memos it makes follow IMemoRec.
#include <memory>

#include "modes/memo/IMemoRec.h"

class MemoFactory {
 public:
  // A memo of MemoType 0-6 made from `task` and `source` (either may be null); null for any
  // other type.
  std::unique_ptr<IMemoRec> CreateMemo(IRecTask* task, IRecSrc* source, int type) const;
  // The memo of a live source of the RecSrcType; null for colour and click-sound sources and
  // unknown kinds.
  std::unique_ptr<IMemoRec> CreateMemoFromSource(IRecTask* task, IRecSrc* source, int kind) const;
};

MemoFactory& GetMemoFactory();
