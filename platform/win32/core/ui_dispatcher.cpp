#include "platform/win32/core/ui_dispatcher.h"

#include <QCoreApplication>
#include <QPointer>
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

// Where a blocked sender waits for its result.
struct SendSlot {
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

// Qt deletes events it never delivered (window's queue gone with the application); the slot is
// then completed with 0, so a sender can never wait forever on a vanished receiver.
struct SentEvent : MessageEvent {
  SentEvent(HWND h, UINT m, WPARAM w, LPARAM l, std::shared_ptr<SendSlot> s)
      : MessageEvent(kSentMessage, h, m, w, l), slot(std::move(s)) {}
  ~SentEvent() override { slot->Complete(0); }
  std::shared_ptr<SendSlot> slot;
};

struct QuitEvent : QEvent {
  explicit QuitEvent(int c) : QEvent(kQuit), code(c) {}
  int code;
};

std::mutex g_instanceMutex;
QPointer<UiDispatcher> g_instance;

}  // namespace

UiDispatcher::UiDispatcher(QObject* parent) : QObject(parent) {}

UiDispatcher* UiDispatcher::Instance() {
  std::lock_guard lock(g_instanceMutex);
  if (g_instance) return g_instance.data();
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
  QCoreApplication::postEvent(this, new MessageEvent(kPostedMessage, hwnd, msg, wParam, lParam));
  return true;
}

LRESULT UiDispatcher::SendFromWorker(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto slot = std::make_shared<SendSlot>();
  // Sent messages overtake posted ones, as on Windows.
  QCoreApplication::postEvent(this, new SentEvent(hwnd, msg, wParam, lParam, slot), Qt::HighEventPriority);
  return slot->Wait();
}

void UiDispatcher::PostQuit(int code) { QCoreApplication::postEvent(this, new QuitEvent(code)); }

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
    if (loops_.empty()) {
      quitPending_ = true;
      quitCode_ = code;
    } else {
      loops_.back()->Quit(code);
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
}

bool UiDispatcher::TakePendingQuit(int* code) {
  if (!quitPending_) return false;
  quitPending_ = false;
  *code = quitCode_;
  return true;
}

}  // namespace win32_core
