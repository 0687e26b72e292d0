#pragma once
// One item the recommendation page asked to open: a fresh manager of the advertisement module
// opens it, and every step reaches the controller as a status: started, the module's progress
// texts, "finish;打开成功" or "finish;打开失败", finished. Without the module or a manager the item
// fails the same way.
//
// The module's open cannot be cut short and waits for the desktop's opener (up to its own limit),
// so it runs on a thread of its own while the pool's worker waits for it. Stop abandons it: the
// worker returns at once, and the opening ends by itself later, holding the module and the task
// until then and reporting to nobody (the controller cuts the link as it goes).
//
// Threading: Run on the pool's worker, the opening and OnAdStatus on the opening's thread, Stop on
// the thread that cancels; made on the user-interface thread, always in a shared pointer.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/tasks/ITask.h"
#include "platform/vendor/adv/adv_module.h"

class CBLLAdvertiseMgrLoader;
class RecommendTaskLink;

class CTaskRecommend : public ITask,
                       public IBLLAdvertiseMgrInterface,
                       public std::enable_shared_from_this<CTaskRecommend> {
 public:
  CTaskRecommend(std::shared_ptr<RecommendTaskLink> link, std::shared_ptr<CBLLAdvertiseMgrLoader> loader, int taskId,
                 std::wstring userId, std::wstring address, std::wstring title, std::wstring detail);

  bool Run() override;
  bool Stop() override;
  void OnAdStatus(const wchar_t* status) override;

 private:
  void Open();
  bool OpenWithModule();

  const std::shared_ptr<RecommendTaskLink> link_;
  const std::shared_ptr<CBLLAdvertiseMgrLoader> loader_;
  const int taskId_;
  const std::wstring userId_;
  const std::wstring address_;
  const std::wstring title_;
  const std::wstring detail_;

  std::mutex mutex_;
  std::condition_variable changed_;
  bool opened_ = false;
  bool ended_ = false;
  bool abandoned_ = false;
};
