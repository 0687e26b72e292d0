#include "platform/win32/core/ui_dispatcher.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimerEvent>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/win32/core/message_loop.h"
#include "platform/win32/core/threads.h"
#include "platform/win32/core/window_table.h"

namespace win32_core {
namespace {

const QEvent::Type kPostedMessage = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kSentMessage = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kQuit = static_cast<QEvent::Type>(QEvent::registerEventType());

struct MessageEvent : QEvent {
  MessageEvent(QEvent::Type type, HWND h, UINT m, WPARAM w, LPARAM l)
      : QEvent(type), hwnd(h), msg(m), wParam(w), lParam(l) {}
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

}  // namespace

// Where a blocked sender waits for its result.
struct UiDispatcher::SendSlot {
  std::mutex mutex;
  std::condition_variable done_cv;
  bool done = false;
  LRESULT result = 0;

  void Complete(LRESULT value) {
    std::lock_guard lock(mutex);
    if (done) return;
    done = true;
    result = value;
    done_cv.notify_all();
  }
  LRESULT Wait() {
    std::unique_lock lock(mutex);
    done_cv.wait(lock, [this] { return done; });
    return result;
  }
};

namespace {

// Qt deletes events it never delivered (window's queue gone with the application); the slot is
// then completed with 0, so a sender can never wait forever on a vanished receiver.
struct SentEvent : MessageEvent {
  SentEvent(HWND h, UINT m, WPARAM w, LPARAM l, std::shared_ptr<UiDispatcher::SendSlot> s)
      : MessageEvent(kSentMessage, h, m, w, l), slot(std::move(s)) {}
  ~SentEvent() override { slot->Complete(0); }
  std::shared_ptr<UiDispatcher::SendSlot> slot;
};

struct QuitEvent : QEvent {
  explicit QuitEvent(int c) : QEvent(kQuit), code(c) {}
  int code;
};

// Held while posting, so that the dispatcher, destroyed with the application, cannot go while a
// worker hands it an event.
std::mutex g_instanceMutex;
UiDispatcher* g_instance = nullptr;

}  // namespace

UiDispatcher::UiDispatcher(QObject* parent) : QObject(parent) {}

UiDispatcher::~UiDispatcher() {
  {
    std::lock_guard lock(g_instanceMutex);
    if (g_instance == this) g_instance = nullptr;
  }
  std::lock_guard lock(sendersMutex_);
  for (auto& [hwnd, slot] : senders_) slot->Complete(0);
}

UiDispatcher* UiDispatcher::Instance() {
  std::lock_guard lock(g_instanceMutex);
  if (g_instance) return g_instance;
  auto* app = QCoreApplication::instance();
  if (!app) return nullptr;
  auto* dispatcher = new UiDispatcher(nullptr);
  dispatcher->moveToThread(app->thread());
  dispatcher->setParent(app);
  g_instance = dispatcher;
  return dispatcher;
}

bool UiDispatcher::OnUiThread() {
  auto* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

bool UiDispatcher::Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  UiDispatcher* self = Instance();
  std::lock_guard lock(g_instanceMutex);
  if (!self || g_instance != self) return false;
  QCoreApplication::postEvent(self, new MessageEvent(kPostedMessage, hwnd, msg, wParam, lParam));
  return true;
}

LRESULT UiDispatcher::SendFromWorker(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  UiDispatcher* self = Instance();
  auto slot = std::make_shared<SendSlot>();
  {
    std::lock_guard instanceLock(g_instanceMutex);
    if (!self || g_instance != self) return 0;
    // Checked and registered under the lock that ReleaseSenders takes after the window was marked
    // as going: a send either sees the mark or is released by the window's destruction.
    std::lock_guard lock(self->sendersMutex_);
    auto record = WindowTable::Instance().Find(hwnd);
    if (!record || record->destroying) return 0;
    self->senders_.emplace(hwnd, slot);
    // Sent messages overtake posted ones, as on Windows.
    QCoreApplication::postEvent(self, new SentEvent(hwnd, msg, wParam, lParam, slot), Qt::HighEventPriority);
  }
  const LRESULT result = slot->Wait();
  std::lock_guard instanceLock(g_instanceMutex);
  if (g_instance != self) return result;
  std::lock_guard lock(self->sendersMutex_);
  auto [first, last] = self->senders_.equal_range(hwnd);
  for (auto it = first; it != last; ++it) {
    if (it->second == slot) {
      self->senders_.erase(it);
      break;
    }
  }
  return result;
}

void UiDispatcher::PostQuit(int code) {
  UiDispatcher* self = Instance();
  std::lock_guard lock(g_instanceMutex);
  if (self && g_instance == self) QCoreApplication::postEvent(self, new QuitEvent(code));
}

void UiDispatcher::ReleaseSenders(HWND hwnd) {
  std::lock_guard lock(sendersMutex_);
  auto [first, last] = senders_.equal_range(hwnd);
  for (auto it = first; it != last; ++it) it->second->Complete(0);
}

bool UiDispatcher::HasBlockedSender(HWND hwnd) const {
  std::lock_guard lock(sendersMutex_);
  return senders_.count(hwnd) > 0;
}

bool UiDispatcher::event(QEvent* e) {
  if (e->type() == kPostedMessage) {
    auto* m = static_cast<MessageEvent*>(e);
    DeliverMessage(m->hwnd, m->msg, m->wParam, m->lParam, false, false);
    return true;
  }
  if (e->type() == kSentMessage) {
    auto* m = static_cast<SentEvent*>(e);
    m->slot->Complete(DeliverMessage(m->hwnd, m->msg, m->wParam, m->lParam, true, false));
    return true;
  }
  if (e->type() == kQuit) {
    const int code = static_cast<QuitEvent*>(e)->code;
    if (!DeliverQuit(code)) {
      quitPending_ = true;
      quitCode_ = code;
    }
    return true;
  }
  return QObject::event(e);
}

UINT_PTR UiDispatcher::StartTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd) {
    StopTimer(hwnd, id);
  } else {
    id = nextThreadTimerId_++;
  }
  const int qtId = startTimer(std::max<UINT>(elapse, 1), Qt::PreciseTimer);
  if (qtId == 0) return 0;
  timers_[qtId] = TimerInfo{hwnd, id, proc};
  timerByWindow_[{hwnd, id}] = qtId;
  return id;
}

bool UiDispatcher::StopTimer(HWND hwnd, UINT_PTR id) {
  auto it = timerByWindow_.find({hwnd, id});
  if (it == timerByWindow_.end()) return false;
  killTimer(it->second);
  timers_.erase(it->second);
  timerByWindow_.erase(it);
  return true;
}

void UiDispatcher::StopWindowTimers(HWND hwnd) {
  for (auto it = timerByWindow_.lower_bound({hwnd, 0}); it != timerByWindow_.end() && it->first.first == hwnd;) {
    killTimer(it->second);
    timers_.erase(it->second);
    it = timerByWindow_.erase(it);
  }
}

void UiDispatcher::timerEvent(QTimerEvent* e) {
  auto it = timers_.find(e->timerId());
  if (it == timers_.end()) return;
  const TimerInfo info = it->second;
  if (info.proc) {
    info.proc(info.hwnd, WM_TIMER, info.id, static_cast<DWORD>(GetTickCount64()));
  } else {
    DeliverMessage(info.hwnd, WM_TIMER, info.id, 0, false, false);
  }
}

void UiDispatcher::PushLoop(CMessageLoop* loop) { loops_.push_back(loop); }

void UiDispatcher::PopLoop(CMessageLoop* loop) {
  auto it = std::find(loops_.begin(), loops_.end(), loop);
  if (it != loops_.end()) loops_.erase(it);
  if (quitPending_ && DeliverQuit(quitCode_)) quitPending_ = false;
}

bool UiDispatcher::DeliverQuit(int code) {
  for (auto it = loops_.rbegin(); it != loops_.rend(); ++it) {
    if (!(*it)->IsExiting()) {
      (*it)->Quit(code);
      return true;
    }
  }
  return false;
}

bool UiDispatcher::TakePendingQuit(int* code) {
  if (!quitPending_) return false;
  quitPending_ = false;
  *code = quitCode_;
  return true;
}

}  // namespace win32_core
