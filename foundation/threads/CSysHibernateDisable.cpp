#include "foundation/threads/CSysHibernateDisable.h"

#include <atomic>
#include <functional>

#include "platform/win32/core/threads.h"
#include "platform/win32/power/power.h"

namespace {

// Tried in turn; the first request the system accepts holds. The request belongs to the worker
// thread and ends with it, so nothing resets it explicitly.
constexpr EXECUTION_STATE kRequests[] = {
    ES_CONTINUOUS | ES_AWAYMODE_REQUIRED | ES_USER_PRESENT | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED,
    ES_CONTINUOUS | ES_USER_PRESENT | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED,
    ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED,
    ES_CONTINUOUS | ES_SYSTEM_REQUIRED,
};
constexpr DWORD kStopPollMs = 50;

}  // namespace

CSysHibernateDisable::~CSysHibernateDisable() { Stop(); }

bool CSysHibernateDisable::Start() {
  if (worker_.IsRunning()) return true;
  worker_.SetTask(std::packaged_task<bool()>(std::bind(&CSysHibernateDisable::KeepAwake, this)));
  worker_.SetStopFlag(&stop_);
  worker_.start();
  return true;
}

void CSysHibernateDisable::Stop() { worker_.Stop(); }

bool CSysHibernateDisable::IsRunning() const { return worker_.IsRunning(); }

void CSysHibernateDisable::ResetStop() { std::atomic_ref<bool>(stop_).store(false); }

bool CSysHibernateDisable::KeepAwake() {
  for (EXECUTION_STATE request : kRequests) {
    if (SetThreadExecutionState(request) != 0) break;
  }
  while (!std::atomic_ref<bool>(stop_).load()) Sleep(kStopPollMs);
  return true;
}
