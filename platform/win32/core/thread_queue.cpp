#include "platform/win32/core/thread_queue.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <variant>

#include "platform/win32/core/hook_chain.h"
#include "platform/win32/core/low_level_input.h"
#include "platform/win32/core/threads.h"

namespace {

// Input waiting beyond this is dropped, oldest first: a thread that stopped reading must not
// make the program grow.
constexpr size_t kMaxWaitingInput = 4096;

struct ThreadQueue {
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<std::variant<MSG, win32_core::LowLevelInput>> items;
  size_t waitingInput = 0;
};

struct QueueTable {
  std::mutex mutex;
  std::map<DWORD, std::shared_ptr<ThreadQueue>> queues;
};

QueueTable& Queues() {
  static QueueTable table;
  return table;
}

// A quit may be posted before the thread first waits: the queue is made by whichever comes first.
std::shared_ptr<ThreadQueue> QueueOf(DWORD threadId) {
  auto& table = Queues();
  std::lock_guard lock(table.mutex);
  std::shared_ptr<ThreadQueue>& queue = table.queues[threadId];
  if (!queue) queue = std::make_shared<ThreadQueue>();
  return queue;
}

std::shared_ptr<ThreadQueue> ExistingQueueOf(DWORD threadId) {
  auto& table = Queues();
  std::lock_guard lock(table.mutex);
  auto it = table.queues.find(threadId);
  return it == table.queues.end() ? nullptr : it->second;
}

void Forget(DWORD threadId) {
  auto& table = Queues();
  std::lock_guard lock(table.mutex);
  table.queues.erase(threadId);
}

}  // namespace

namespace win32_core {

void EnsureThreadQueue(DWORD threadId) { QueueOf(threadId); }

void PostLowLevelInput(DWORD threadId, const LowLevelInput& input) {
  std::shared_ptr<ThreadQueue> queue = ExistingQueueOf(threadId);
  if (!queue) return;
  std::lock_guard lock(queue->mutex);
  if (queue->waitingInput >= kMaxWaitingInput) {
    for (auto it = queue->items.begin(); it != queue->items.end(); ++it) {
      if (std::holds_alternative<LowLevelInput>(*it)) {
        queue->items.erase(it);
        --queue->waitingInput;
        break;
      }
    }
  }
  queue->items.emplace_back(input);
  ++queue->waitingInput;
  queue->ready.notify_one();
}

}  // namespace win32_core

BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (threadId == 0) return FALSE;
  std::shared_ptr<ThreadQueue> queue = QueueOf(threadId);
  std::lock_guard lock(queue->mutex);
  queue->items.emplace_back(MSG{nullptr, msg, wParam, lParam, static_cast<DWORD>(GetTickCount64()), {0, 0}});
  queue->ready.notify_one();
  return TRUE;
}

BOOL GetMessageW(MSG* msg, HWND, UINT, UINT) {
  const DWORD self = GetCurrentThreadId();
  std::shared_ptr<ThreadQueue> queue = QueueOf(self);
  for (;;) {
    std::unique_lock lock(queue->mutex);
    queue->ready.wait(lock, [&] { return !queue->items.empty(); });
    auto item = std::move(queue->items.front());
    queue->items.pop_front();
    if (auto* input = std::get_if<win32_core::LowLevelInput>(&item)) {
      --queue->waitingInput;
      lock.unlock();
      win32_core::RunLowLevelHooks(*input);
      continue;
    }
    *msg = std::get<MSG>(item);
    if (msg->message != WM_QUIT) return TRUE;
    lock.unlock();
    Forget(self);
    return FALSE;
  }
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
