#pragma once
// Delivers messages, timers and quit requests to the window procedures on the user-interface
// thread, through the Qt event queue. Internal to the message core.
//
// Threading: Post, Send and Instance may be called from any thread; everything else runs on the
// user-interface thread.
#include <QObject>

#include <map>
#include <utility>

#include "platform/win32/core/windows.h"

class CMessageLoop;

namespace win32_core {

class UiDispatcher : public QObject {
 public:
  // The dispatcher of the running Qt application, made on first use; null without one.
  static UiDispatcher* Instance();
  static bool OnUiThread();

  bool Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // Blocks a caller on another thread until the user-interface thread has run the procedure, or
  // the window or the application is gone (then 0).
  LRESULT SendFromWorker(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void PostQuit(int code);

  UINT_PTR StartTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
  bool StopTimer(HWND hwnd, UINT_PTR id);
  void StopWindowTimers(HWND hwnd);

  void PushLoop(CMessageLoop* loop);
  void PopLoop(CMessageLoop* loop);
  // A quit that arrived while no loop ran; taken by the next loop that starts.
  bool TakePendingQuit(int* code);

 protected:
  bool event(QEvent* e) override;
  void timerEvent(QTimerEvent* e) override;

 private:
  explicit UiDispatcher(QObject* parent);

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
};

// Runs a window procedure with the hooks of the current thread; 0 when the window is gone.
LRESULT DeliverMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool sent, bool sentByThisThread);

}  // namespace win32_core
