#include "modes/watermark/CWtmrkListData.h"

#include "engine/task/IRecTask.h"

CWtmrkListData::~CWtmrkListData() { delete previewTask_; }

void CWtmrkListData::SetPreviewTask(IRecTask* task) {
  if (task == previewTask_) return;
  delete previewTask_;
  previewTask_ = task;
}

void CWtmrkListData::AddWtmrk(const std::string& name, std::shared_ptr<IMemoRec> memo) {
  wtmrkOrder_.push_back(name);
  wtmrkMemos_.Set(name, std::move(memo));
}
