#pragma once
// The way from the recommendation's tasks to their controller. The controller cuts it as it goes;
// a task still running then (its opening abandoned, see CTaskRecommend) reaches nobody after.
//
// Threading: any thread; Post and Cut exclude each other, so no status is on its way to a
// controller once Cut has returned.
#include <mutex>
#include <optional>
#include <string>

class CbllRecommend;

class RecommendTaskLink {
 public:
  explicit RecommendTaskLink(CbllRecommend& owner) : owner_(&owner) {}

  // The controller's PostTaskStatus, while the link holds.
  void Post(int code, const std::optional<std::wstring>& text, int taskId);
  void Cut();

 private:
  std::mutex mutex_;
  CbllRecommend* owner_;
};
