#include "modes/builders/IModeWtmrk.h"

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrc.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/mode_results.h"
#include "modes/memo/IMemoSrcBase.h"
#include "modes/watermark/CWtmrkListData.h"
#include "modes/watermark/wtmrk_geometry.h"

namespace {

RECT BoxOf(const IMemoSrcBase& memo) {
  const auto& r = memo.GetRect();
  return RECT{r[0], r[1], r[2], r[3]};
}

// The placement of `source` for a width x height canvas from its memo saved on a reference canvas.
SourceTransform PlacementFor(const IMemoSrcBase& memo, IRecSrc* source, int referenceWidth, int referenceHeight,
                             int width, int height) {
  const auto [sw, sh] = source->GetSize();
  return ComputeWtmrkTransform(memo.GetTransform(), BoxOf(memo), referenceWidth, referenceHeight, width, height,
                               sw, sh);
}

}  // namespace

IModeWtmrk::~IModeWtmrk() { ReleaseWtmrkSources(nullptr); }

void IModeWtmrk::ReleaseWtmrkSources(IRecTask* task) {
  for (auto& [name, source] : wtmrkItems_) {
    if (task) task->DetachSource(name, false);
    CObsEngine::GetInstance()->DestroySource(&source);
  }
  wtmrkItems_.clear();
  wtmrkMemos_.clear();
}

int IModeWtmrk::ApplyWtmrks(IRecTask* task, int width, int height, bool add) {
  if (!task) return kModeNotRecording;
  for (auto& [name, source] : wtmrkItems_) {
    if (!add) {
      task->DetachSource(name, false);
      continue;
    }
    if (!task->GetSource(name)) task->AddSource(source);
    const auto memo = wtmrkMemos_.find(name);
    const auto* saved = memo == wtmrkMemos_.end() ? nullptr : dynamic_cast<const IMemoSrcBase*>(memo->second.get());
    if (!saved) continue;
    task->SetSourceTransform(name, PlacementFor(*saved, source, wtmrkCanvasWidth_, wtmrkCanvasHeight_, width, height));
  }
  return kModeDone;
}

int IModeWtmrk::SyncWtmrkSources(std::shared_ptr<CWtmrkListData> list, IRecTask* task, int width, int height) {
  if (!list || !task) return -1;
  // The copies of the last synchronisation would otherwise live on in libobs (a clock keeps
  // drawing) with nobody holding them.
  ReleaseWtmrkSources(task);
  const auto [referenceWidth, referenceHeight] = list->GetCanvasSize();
  IRecTask* preview = list->GetPreviewTask();
  CWtmrkListData::WtmrkMemoList& memos = list->GetWtmrkMemos();
  for (const std::string& name : list->GetWtmrkOrder()) {
    if (memos.IndexOf(name) < 0) continue;
    const auto* saved = dynamic_cast<const IMemoSrcBase*>(memos.Get(name).get());
    IRecSrc* original = preview ? preview->GetSource(name) : nullptr;
    if (!saved || !original) continue;
    IRecSrc* copy = original->Clone();
    if (!copy) continue;
    if (!task->AddSource(copy)) {
      CObsEngine::GetInstance()->DestroySource(&copy);
      continue;
    }
    const std::string copyName = copy->GetName();
    task->SetSourceTransform(copyName,
                             PlacementFor(*saved, original, referenceWidth, referenceHeight, width, height));
    wtmrkItems_[copyName] = copy;
    wtmrkMemos_[copyName] = std::shared_ptr<IMemoRec>(memos.Get(name)->Clone());
  }
  wtmrkCanvasWidth_ = referenceWidth;
  wtmrkCanvasHeight_ = referenceHeight;
  return 0;
}
