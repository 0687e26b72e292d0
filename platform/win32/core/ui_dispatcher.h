#pragma once
// Delivers messages, timers and quit requests to the window procedures on the user-interface
// thread, through the Qt event queue. Internal to the message core.
//
// Threading: Post, SendFromWorker, PostQuit, ReleaseSenders, HasBlockedSender and Instance may
// be called from any thread; everything else runs on the user-interface thread. The dispatcher
// goes with the application: the static entry points look it up under the lock its destructor
// takes, so a worker never reaches a dispatcher that is gone.
#include <QObject>

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/win32/core/windows.h"

class CMessageLoop;

namespace win32_core {

class UiDispatcher : public QObject {
 public:
  struct SendSlot;

  // The dispatcher of the running Qt application, made on first use; null without one.
  static UiDispatcher* Instance();
  static bool OnUiThread();
  // Senders still waiting are released with 0; later posts fail.
  ~UiDispatcher() override;

  // The cross-thread entry points work on the running application's dispatcher (made on first
  // use); without one they fail (false, 0) or do nothing.
  static bool Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // Blocks a caller on another thread until the user-interface thread has run the procedure, or
  // the window or the application is gone (then 0).
  static LRESULT SendFromWorker(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static void PostQuit(int code);
  // Completes every send still waiting for this window with 0 (the window is being destroyed).
  void ReleaseSenders(HWND hwnd);
  // Whether a worker waits in SendFromWorker for this window.
  bool HasBlockedSender(HWND hwnd) const;

  UINT_PTR StartTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
  bool StopTimer(HWND hwnd, UINT_PTR id);
  void StopWindowTimers(HWND hwnd);

  void PushLoop(CMessageLoop* loop);
  // A quit that waited for an ending loop goes on to the loop around it.
  void PopLoop(CMessageLoop* loop);
  // A quit that arrived while no loop could take it; taken by the next loop that starts.
  bool TakePendingQuit(int* code);

 protected:
  bool event(QEvent* e) override;
  void timerEvent(QTimerEvent* e) override;

 private:
  explicit UiDispatcher(QObject* parent);
  // Hands a quit to the innermost loop that is not already ending; false when there is none.
  bool DeliverQuit(int code);

  struct TimerInfo {
    HWND hwnd;
    UINT_PTR id;
    TIMERPROC proc;
  };
  std::map<int, TimerInfo> timers_;                       // by Qt timer id
  std::map<std::pair<HWND, UINT_PTR>, int> timerByWindow_;  // (window, id) -> Qt timer id
  UINT_PTR nextThreadTimerId_ = 1;
  std::vector<CMessageLoop*> loops_;
  bool quitPending_ = false;
  int quitCode_ = 0;

  mutable std::mutex sendersMutex_;
  std::multimap<HWND, std::shared_ptr<SendSlot>> senders_;  // workers blocked in SendFromWorker
};

// Runs a window procedure with the hooks of the current thread; 0 when the window is gone.
LRESULT DeliverMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool sent, bool sentByThisThread);

}  // namespace win32_core
