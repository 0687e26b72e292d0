#include "modes/memo/memo_factory.h"

#include "engine/sources/RecSrcType.h"
#include "modes/memo/CMemoAdev.h"
#include "modes/memo/CMemoDshow.h"
#include "modes/memo/CMemoImg.h"
#include "modes/memo/CMemoMonitor.h"
#include "modes/memo/CMemoTask.h"
#include "modes/memo/CMemoText.h"
#include "modes/memo/CMemoWindow.h"
#include "modes/memo/MemoType.h"

std::unique_ptr<IMemoRec> MemoFactory::CreateMemo(IRecTask* task, IRecSrc* source, int type) const {
  switch (type) {
    case MemoTask: return std::make_unique<CMemoTask>(task);
    case MemoMonitor: return std::make_unique<CMemoMonitor>(task, source);
    case MemoWindow: return std::make_unique<CMemoWindow>(task, source);
    case MemoDshow: return std::make_unique<CMemoDshow>(task, source);
    case MemoImg: return std::make_unique<CMemoImg>(task, source);
    case MemoText: return std::make_unique<CMemoText>(task, source);
    case MemoAdev: return std::make_unique<CMemoAdev>(task, source);
    default: return nullptr;
  }
}

std::unique_ptr<IMemoRec> MemoFactory::CreateMemoFromSource(IRecTask* task, IRecSrc* source, int kind) const {
  switch (kind) {
    case RecSrcMonitor: return CreateMemo(task, source, MemoMonitor);
    case RecSrcWindow: return CreateMemo(task, source, MemoWindow);
    case RecSrcDShow: return CreateMemo(task, source, MemoDshow);
    case RecSrcImg: return CreateMemo(task, source, MemoImg);
    case RecSrcText: return CreateMemo(task, source, MemoText);
    case RecSrcADevIn:
    case RecSrcADevOut: return CreateMemo(task, source, MemoAdev);
    default: return nullptr;
  }
}

MemoFactory& GetMemoFactory() {
  static MemoFactory factory;
  return factory;
}
