#include "uikit/controls/urlimage/pool_retirement.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

class PoolReaper {
 public:
  PoolReaper() : thread_([this] { Loop(); }) {}
  ~PoolReaper() {
    {
      std::lock_guard guard(mutex_);
      ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  PoolReaper(const PoolReaper&) = delete;
  PoolReaper& operator=(const PoolReaper&) = delete;

  void Add(std::unique_ptr<CMgrTask> pool) {
    {
      std::lock_guard guard(mutex_);
      pools_.push_back(std::move(pool));
    }
    wake_.notify_one();
  }

 private:
  void Loop() {
    for (;;) {
      std::unique_ptr<CMgrTask> pool;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return ending_ || !pools_.empty(); });
        if (pools_.empty()) return;
        pool = std::move(pools_.front());
        pools_.pop_front();
      }
      pool.reset();  // joins the pool's workers
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::unique_ptr<CMgrTask>> pools_;
  bool ending_ = false;
  std::thread thread_;  // last: starts once the rest exists
};

}  // namespace

void RetirePool(std::unique_ptr<CMgrTask> pool) {
  if (!pool) return;
  pool->CancelAll(/*join=*/false);
  static PoolReaper reaper;
  reaper.Add(std::move(pool));
}
