#include "foundation/mainthread/CMgrMainThreadTask.h"

#include <map>
#include <memory>

#include "foundation/mainthread/CMainThreadTaskQueue.h"

CMgrMainThreadTask::CMgrMainThreadTask() : id_(CMainThreadTaskQueue::NextId()) {
  CMainThreadTaskQueue::GetInstance().Register(this, true);
}

CMgrMainThreadTask::~CMgrMainThreadTask() {
  // Unregistered first, so that messages still in flight find no owner.
  CMainThreadTaskQueue::GetInstance().Register(this, false);
  // Run outside the lock: a record takes locks of its own, which other threads may hold while
  // they make an owner (and so wait for the queue, whose lock is held while a record is taken).
  std::map<int, std::unique_ptr<MainThreadTaskItem>> posted;
  std::map<int, std::unique_ptr<MainThreadTaskItem>> detached;
  {
    std::lock_guard lock(mutex_);
    posted.swap(posted_);
    detached.swap(detached_);
  }
  for (auto& [id, record] : posted) record->Run();
}

namespace {

std::unique_ptr<MainThreadTaskItem> MakeItem(int kind, unsigned int word1, unsigned int word2, long word3, bool sync) {
  auto item = std::make_unique<MainThreadTaskItem>();
  item->kind = kind;
  item->word1 = word1;
  item->word2 = word2;
  item->word3 = word3;
  item->sync = sync;
  return item;
}

}  // namespace

int CMgrMainThreadTask::PostTask(unsigned int word1, unsigned int word2, long word3, bool sync,
                                 MainThreadFunction fn) {
  auto item = MakeItem(MainThreadTaskItem::kFunction, word1, word2, word3, sync);
  item->function = std::move(fn);
  return Post(std::move(item));
}

int CMgrMainThreadTask::PostTaskPtr(std::shared_ptr<IMainThreadCallable> obj, unsigned int word1,
                                    unsigned int word2, long word3, bool sync) {
  auto item = MakeItem(MainThreadTaskItem::kObject, word1, word2, word3, sync);
  item->object = std::move(obj);
  return Post(std::move(item));
}

int CMgrMainThreadTask::Post(std::unique_ptr<MainThreadTaskItem> item) {
  MainThreadTaskItem* record = item.get();
  const bool sync = record->sync;
  int taskId = 0;
  {
    std::lock_guard lock(mutex_);
    taskId = CMainThreadTaskQueue::NextId();
    record->owner = this;
    record->id = taskId;
    posted_[taskId] = std::move(item);
  }
  // The record may run (and be freed) on the user-interface thread from here on: only the
  // values saved above are used afterwards.
  CMainThreadTaskQueue::GetInstance().Post(id_, record, sync);
  return taskId;
}

bool CMgrMainThreadTask::RemoveTask(int taskId) {
  std::unique_ptr<MainThreadTaskItem> gone;
  std::lock_guard lock(mutex_);
  if (auto it = posted_.find(taskId); it != posted_.end()) {
    gone = std::move(it->second);
    posted_.erase(it);
  }
  if (auto it = detached_.find(taskId); it != detached_.end()) {
    gone = std::move(it->second);
    detached_.erase(it);
  }
  return true;
}

int CMgrMainThreadTask::DetachTask(int taskId) {
  std::lock_guard lock(mutex_);
  auto it = posted_.find(taskId);
  if (it == posted_.end()) return 0;
  detached_[taskId] = std::move(it->second);
  posted_.erase(it);
  return 0;
}

bool CMgrMainThreadTask::HasTask(int taskId) const {
  std::lock_guard lock(mutex_);
  return posted_.count(taskId) > 0;
}

size_t CMgrMainThreadTask::GetTaskCount() const {
  std::lock_guard lock(mutex_);
  return posted_.size();
}

std::unique_ptr<MainThreadTaskItem> CMgrMainThreadTask::TakeForRun(int taskId) {
  std::lock_guard lock(mutex_);
  auto it = posted_.find(taskId);
  if (it == posted_.end()) return nullptr;
  std::unique_ptr<MainThreadTaskItem> taken = std::move(it->second);
  posted_.erase(it);
  return taken;
}
