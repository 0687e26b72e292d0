#pragma once
// One item the recommendation page asked to open: a fresh manager of the advertisement module
// opens it on the pool's worker, and every step reaches the controller as a status: started, the
// module's progress texts, "finish;打开成功" or "finish;打开失败", finished. Without the module or
// a manager the item fails the same way.
//
// Threading: Run and OnAdStatus on the pool's worker; made on the user-interface thread.
#include <string>

#include "foundation/tasks/ITask.h"
#include "platform/vendor/adv/adv_module.h"

class CbllRecommend;

class CTaskRecommend : public ITask, public IBLLAdvertiseMgrInterface {
 public:
  CTaskRecommend(CbllRecommend& owner, int taskId, std::wstring userId, std::wstring address, std::wstring title,
                 std::wstring detail);

  bool Run() override;
  // The module's open cannot be cut short; it ends within its own time limit.
  bool Stop() override { return false; }
  void OnAdStatus(const wchar_t* status) override;

 private:
  bool OpenWithModule();

  CbllRecommend& owner_;
  const int taskId_;
  const std::wstring userId_;
  const std::wstring address_;
  const std::wstring title_;
  const std::wstring detail_;
};
