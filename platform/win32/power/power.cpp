#include "platform/win32/power/power.h"

#include <memory>
#include <mutex>
#include <thread>

#include "platform/win32/core/threads.h"
#include "platform/win32/power/session_bus_inhibit.h"
#include "platform/win32/power/x11_keep_awake.h"

using win32_power::SessionBusInhibit;
using win32_power::X11KeepAwake;

namespace {

constexpr EXECUTION_STATE kKnownFlags =
    ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED | ES_USER_PRESENT | ES_AWAYMODE_REQUIRED | ES_CONTINUOUS;
constexpr EXECUTION_STATE kKeepsAwake = ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED;

// The requests of all threads and the keep-awake they share: the X server's, and the session
// screen saver's where the session bus has one. Either alone keeps the display awake.
struct Requests {
  std::mutex mutex;
  std::map<DWORD, EXECUTION_STATE> byThread;
  std::unique_ptr<X11KeepAwake> display;
  std::unique_ptr<SessionBusInhibit> session;
};

Requests& TheRequests() {
  static Requests requests;
  return requests;
}

bool Hold(DWORD thread, EXECUTION_STATE flags) {
  auto& r = TheRequests();
  std::lock_guard lock(r.mutex);
  if (r.byThread.empty()) {
    r.display = X11KeepAwake::Start();
    r.session = SessionBusInhibit::Start();
    if (!r.display && !r.session) return false;
  }
  r.byThread[thread] = flags;
  return true;
}

void Release(DWORD thread) {
  auto& r = TheRequests();
  std::lock_guard lock(r.mutex);
  r.byThread.erase(thread);
  if (!r.byThread.empty()) return;
  // Ended on a thread of its own: the releasing thread may be ending, with its thread-local state
  // (the bus library's among it) partly gone already.
  std::thread([&r] {
    r.display.reset();
    r.session.reset();
  }).join();
}

// The calling thread's state; a request still held when the thread ends is released then.
struct ThreadState {
  DWORD thread = GetCurrentThreadId();
  EXECUTION_STATE flags = ES_CONTINUOUS;
  bool holding = false;

  ~ThreadState() {
    if (holding) Release(thread);
  }
};

thread_local ThreadState tState;

}  // namespace

EXECUTION_STATE SetThreadExecutionState(EXECUTION_STATE flags) {
  if ((flags & ~kKnownFlags) != 0 || (flags & ES_AWAYMODE_REQUIRED) != 0) return 0;
  ThreadState& state = tState;
  const EXECUTION_STATE previous = state.flags;
  if ((flags & ES_CONTINUOUS) == 0) {
    if ((flags & kKeepsAwake) != 0 && !X11KeepAwake::ResetIdleTime()) return 0;
    return previous;
  }
  if ((flags & kKeepsAwake) != 0) {
    if (!Hold(state.thread, flags)) return 0;
    state.holding = true;
  } else if (state.holding) {
    Release(state.thread);
    state.holding = false;
  }
  state.flags = flags;
  return previous;
}

std::map<DWORD, EXECUTION_STATE> ActiveExecutionRequests() {
  auto& r = TheRequests();
  std::lock_guard lock(r.mutex);
  return r.byThread;
}
