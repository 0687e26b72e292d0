// "data-wtmrks.xml": the watermarks as the memo of the preview scene, bottom first.
#include <algorithm>
#include <set>

#include "app/paths/data_file_write.h"
#include "dialogs/watermark/CAdapterListWtmrk.h"
#include "dialogs/watermark/wtmrk_store_file.h"
#include "engine/sources/IRecSrc.h"
#include "engine/task/IRecTask.h"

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
      wtmrkOrder_.push_back(name);
      wtmrkMemos_.Set(name, memo);
      break;
    }
  }
}

bool CAdapterListWtmrk::SaveWtmrks() {
  if (!previewTask_) return false;
  RebuildFromScene();
  std::vector<IMemoRec*> memos;
  for (size_t i = 0; i < wtmrkOrder_.size(); ++i) memos.push_back(wtmrkMemos_.At(i).get());
  return WriteDataFile(dataPath_, WriteWtmrkStore(memos));
}
