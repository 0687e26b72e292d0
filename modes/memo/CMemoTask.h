#pragma once
// The memo of a whole scene: its source memos in scene order (bottom first). It shares them:
// whoever takes one over (a builder's memo-type filter, the watermark list) keeps it alive on
// its own.
//
// Threading: user-interface thread only.
#include <vector>

#include "modes/memo/IMemoRec.h"

class CMemoTask : public IMemoRec {
 public:
  // An empty memo, or a snapshot of every source of `task` that has a memo.
  explicit CMemoTask(IRecTask* task);

  // Appends "task" with one child per source memo.
  int Save(pugi::xml_node parent) override;
  // Replaces the list with the children's memos, chosen by their "type"; children of no source
  // type (missing, unknown or a nested task) are skipped. Memos of a type the filter holds are
  // also added to the filter.
  int Load(pugi::xml_node node) override;
  // Applies, in order, every source memo whose type the filter does not hold. 0 without a task.
  int Apply(IRecTask* task, IRecSrc* source) override;
  int GetType() override;
  // With clones of every source memo and no filter.
  std::unique_ptr<IMemoRec> Clone() override;

  // Puts the memos of `before` that the live scene left out (LeftOutOfScene) back at their places,
  // into this snapshot of the scene; memos of a type `before`'s filter holds are not the scene's.
  void KeepLeftOut(const CMemoTask& before);

  // The filter belongs to the caller and must outlive the memo's Load and Apply; null for none.
  void SetTypeFilter(MemoTypeFilter* filter) { filter_ = filter; }
  const std::vector<MemoPtr>& GetMemos() const { return memos_; }

 private:
  std::vector<MemoPtr> memos_;
  MemoTypeFilter* filter_ = nullptr;
};
