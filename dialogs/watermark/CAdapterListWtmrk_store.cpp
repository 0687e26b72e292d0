// "data-wtmrks.xml": the watermarks as the memo of the preview scene, bottom first.
#include <algorithm>
#include <set>

#include "app/paths/data_file_write.h"
#include "dialogs/watermark/CAdapterListWtmrk.h"
#include "dialogs/watermark/wtmrk_store_file.h"
#include "engine/sources/IRecSrc.h"
#include "engine/sources/IRecSrcImg.h"
#include "engine/task/IRecTask.h"
#include "modes/memo/IMemoSrcBase.h"
#include "modes/watermark/wtmrk_geometry.h"

namespace {

std::set<std::string> SourceNames(IRecTask* task) {
  std::set<std::string> names;
  for (IRecSrc* source : task->GetSources()) names.insert(source->GetName());
  return names;
}

}  // namespace

void CAdapterListWtmrk::LoadWtmrks() {
  if (!previewTask_) return;
  const std::vector<MemoPtr> saved = LoadWtmrkStore(dataPath_);
  if (saved.empty()) return;
  previewTask_->RemoveAllSources(true);
  ClearWtmrks();
  for (const MemoPtr& memo : saved) {
    const std::set<std::string> before = SourceNames(previewTask_);
    // A picture that is gone still makes its source (without picture): Apply then answers 0 but
    // the memo belongs to that source all the same.
    memo->Apply(previewTask_, nullptr);
    for (IRecSrc* source : previewTask_->GetSources()) {
      const std::string name = source->GetName();
      if (before.count(name)) continue;
      BringOntoCanvas(memo.get(), source);
      wtmrkOrder_.push_back(name);
      wtmrkMemos_.Set(name, memo);
      break;
    }
  }
}

void CAdapterListWtmrk::BringOntoCanvas(IMemoRec* memo, IRecSrc* source) {
  auto* placed = dynamic_cast<IMemoSrcBase*>(memo);
  // A picture that is gone has no box to bring anywhere: its memo is kept as it was.
  auto* image = dynamic_cast<IRecSrcImg*>(source);
  if (!placed || (image && image->GetFile().empty())) return;
  const std::string name = source->GetName();
  const auto& saved = placed->GetRect();
  const RECT savedBox{saved[0], saved[1], saved[2], saved[3]};
  const POINT shift = WtmrkShiftOntoCanvas(previewTask_->GetSourceRect(name), savedBox, canvasWidth_, canvasHeight_,
                                           placed->IsPlaceKnown());
  if (shift.x == 0 && shift.y == 0 && placed->IsPlaceKnown()) return;
  previewTask_->MoveBy(name, static_cast<int>(shift.x), static_cast<int>(shift.y));
  // The recordings place it by its memo: the memo follows, so they show it where the preview does.
  placed->CaptureGeometry(previewTask_, source);
}

bool CAdapterListWtmrk::SaveWtmrks() {
  if (!previewTask_) return false;
  RebuildFromScene();
  std::vector<IMemoRec*> memos;
  for (size_t i = 0; i < wtmrkOrder_.size(); ++i) memos.push_back(wtmrkMemos_.At(i).get());
  return WriteDataFile(dataPath_, WriteWtmrkStore(memos));
}
