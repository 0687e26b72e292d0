#include "uikit/controls/wndicon/CWindowIconReader.h"

#include <thread>
#include <utility>

namespace SOUI {

void CWindowIconReader::Start(HWND hwnd, int side) {
  unsigned id;
  {
    std::lock_guard lock(shared_->mutex);
    id = ++shared_->newest;
  }
  std::thread([shared = shared_, hwnd, side, id] {
    WindowIconImage icon = ReadWindowIcon(hwnd, side);
    std::lock_guard lock(shared->mutex);
    if (id != shared->newest) return;
    shared->icon = std::move(icon);
    shared->finished = id;
    shared->taken = false;
  }).detach();
}

void CWindowIconReader::Cancel() {
  std::lock_guard lock(shared_->mutex);
  shared_->finished = ++shared_->newest;
  shared_->taken = true;
}

bool CWindowIconReader::IsPending() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->finished != shared_->newest || !shared_->taken;
}

bool CWindowIconReader::Take(WindowIconImage* icon) {
  std::lock_guard lock(shared_->mutex);
  if (shared_->taken || shared_->finished != shared_->newest) return false;
  shared_->taken = true;
  *icon = std::move(shared_->icon);
  return true;
}

}  // namespace SOUI
