#include "services/recommend/RecommendTaskLink.h"

#include "services/recommend/CbllRecommend.h"

void RecommendTaskLink::Post(int code, const std::optional<std::wstring>& text, int taskId) {
  std::lock_guard<std::mutex> hold(mutex_);
  if (owner_) owner_->PostTaskStatus(code, text, taskId);
}

void RecommendTaskLink::Cut() {
  std::lock_guard<std::mutex> hold(mutex_);
  owner_ = nullptr;
}
