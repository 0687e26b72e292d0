#pragma once
// Reads windows' icons on threads of their own, so the user-interface thread never waits for the
// X server (an icon set can be megabytes). Each Start begins a new read and makes earlier ones
// stale: only the newest read's result is handed out, once.
//
// Threading: one owner thread calls the operations; the reads finish on their own threads and
// keep their shared state alive, so the reader may go away while they run.
#include <memory>
#include <mutex>

#include "platform/win32/windows/window_icon.h"

namespace SOUI {

class CWindowIconReader {
 public:
  void Start(HWND hwnd, int side);
  // Makes every running read stale; nothing is pending afterwards.
  void Cancel();
  // The newest read has not finished, or its icon was not taken yet.
  bool IsPending() const;
  // The newest read's icon, when it has finished and was not taken yet.
  bool Take(WindowIconImage* icon);

 private:
  struct Shared {
    std::mutex mutex;
    unsigned newest = 0;    // the read whose result counts
    unsigned finished = 0;  // the last read that finished and stored its result
    bool taken = true;
    WindowIconImage icon;
  };
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace SOUI
