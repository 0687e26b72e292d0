#include "services/client/UsageEventQueue.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

#include "services/client/StoppablePost.h"

namespace {
constexpr int kConnectTimeoutMs = 5000;
constexpr int kTotalTimeoutMs = 10000;
// The server answers a small JSON object, which nobody reads.
constexpr std::size_t kReplyLimit = 64 * 1024;
constexpr char kEventField[] = "event";
constexpr char kDataField[] = "data";
}  // namespace

struct UsageEventQueue::Shared {
  Shared(std::string url, std::string caFile, size_t bound)
      : url(std::move(url)), caFile(std::move(caFile)), bound(bound) {}

  const std::string url;
  const std::string caFile;
  const size_t bound;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::pair<std::string, std::string>> events;
  bool closing = false;
  bool workerEnded = false;
  std::atomic<bool> stop{false};
};

UsageEventQueue::UsageEventQueue(std::string url, std::string caFile, size_t bound)
    : shared_(std::make_shared<Shared>(std::move(url), std::move(caFile), bound < 1 ? 1 : bound)) {}

UsageEventQueue::~UsageEventQueue() { Close(); }

void UsageEventQueue::Send(const std::string& name, const std::string& utf8Json) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (shared_->closing) return;
  if (shared_->events.size() >= shared_->bound) shared_->events.pop_front();
  shared_->events.emplace_back(name, utf8Json);
  if (!worker_.joinable()) worker_ = std::thread(&UsageEventQueue::Work, shared_);
  shared_->changed.notify_all();
}

void UsageEventQueue::Close(std::chrono::milliseconds wait) {
  {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    if (!shared_->closing) {
      shared_->closing = true;
      shared_->stop = true;
      shared_->changed.notify_all();
    }
    if (!worker_.joinable()) return;
    shared_->changed.wait_for(lock, wait, [this] { return shared_->workerEnded; });
    if (!shared_->workerEnded) {
      worker_.detach();
      return;
    }
  }
  worker_.join();
}

void UsageEventQueue::Work(std::shared_ptr<Shared> shared) {
  std::unique_lock<std::mutex> lock(shared->mutex);
  for (;;) {
    shared->changed.wait(lock, [&] { return shared->closing || !shared->events.empty(); });
    if (shared->closing) break;
    const auto [name, data] = std::move(shared->events.front());
    shared->events.pop_front();
    lock.unlock();
    StoppablePost post(shared->url, shared->caFile, kConnectTimeoutMs, kTotalTimeoutMs, shared->stop);
    post.setFormFields({{kEventField, name}, {kDataField, data}});
    post.setReplyLimit(kReplyLimit);
    post.Request();
    lock.lock();
  }
  shared->workerEnded = true;
  shared->changed.notify_all();
}
