#include "modes/memo/CMemoTask.h"

#include <algorithm>

#include "engine/sources/IRecSrc.h"
#include "engine/task/IRecTask.h"
#include "modes/memo/MemoType.h"
#include "modes/memo/memo_factory.h"

CMemoTask::CMemoTask(IRecTask* task) {
  if (!task) return;
  for (IRecSrc* source : task->GetSources()) {
    if (!source) continue;
    if (std::unique_ptr<IMemoRec> memo = GetMemoFactory().CreateMemoFromSource(task, source, source->GetType())) {
      memos_.push_back(std::move(memo));
    }
  }
}

int CMemoTask::Save(pugi::xml_node parent) {
  pugi::xml_node node = parent.append_child("task");
  node.append_attribute("type").set_value("0");
  for (const MemoPtr& memo : memos_) memo->Save(node);
  return 1;
}

int CMemoTask::Load(pugi::xml_node node) {
  memos_.clear();
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    const int type = child.attribute("type").as_int(-1);
    if (type < MemoMonitor || type > MemoAdev) continue;
    MemoPtr memo = GetMemoFactory().CreateMemo(nullptr, nullptr, type);
    memo->Load(child);
    if (filter_) {
      auto entry = filter_->find(type);
      if (entry != filter_->end()) entry->second.push_back(memo);
    }
    memos_.push_back(std::move(memo));
  }
  return 1;
}

int CMemoTask::Apply(IRecTask* task, IRecSrc* source) {
  if (!task) return 0;
  for (const MemoPtr& memo : memos_) {
    if (filter_ && filter_->contains(memo->GetType())) continue;
    memo->Apply(task, source);
  }
  return 1;
}

void CMemoTask::KeepLeftOut(const CMemoTask& before) {
  for (size_t at = 0; at < before.memos_.size(); ++at) {
    const MemoPtr& memo = before.memos_[at];
    // Memos of a filtered type are the builder's to apply, not the scene's.
    if (before.filter_ && before.filter_->contains(memo->GetType())) continue;
    if (memo->LeftOutOfScene()) memos_.insert(memos_.begin() + static_cast<std::ptrdiff_t>(std::min(at, memos_.size())), memo);
  }
}

int CMemoTask::GetType() { return MemoTask; }

std::unique_ptr<IMemoRec> CMemoTask::Clone() {
  auto copy = std::make_unique<CMemoTask>(nullptr);
  for (const MemoPtr& memo : memos_) copy->memos_.push_back(memo->Clone());
  return copy;
}
