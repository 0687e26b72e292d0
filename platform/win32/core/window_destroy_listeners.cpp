#include "platform/win32/core/window_destroy_listeners.h"

#include <mutex>
#include <vector>

namespace win32_core {
namespace {

struct Listeners {
  std::mutex mutex;
  std::vector<WindowDestroyListener> list;
};

Listeners& TheListeners() {
  static Listeners listeners;
  return listeners;
}

}  // namespace

void AddWindowDestroyListener(WindowDestroyListener listener) {
  Listeners& listeners = TheListeners();
  std::lock_guard lock(listeners.mutex);
  listeners.list.push_back(listener);
}

void NotifyWindowDestroyed(HWND hwnd) {
  Listeners& listeners = TheListeners();
  std::vector<WindowDestroyListener> copy;
  {
    std::lock_guard lock(listeners.mutex);
    copy = listeners.list;
  }
  for (WindowDestroyListener listener : copy) listener(hwnd);
}

}  // namespace win32_core
