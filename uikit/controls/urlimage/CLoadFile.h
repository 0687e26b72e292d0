#pragma once
// One load of an image control's picture, run on the control's task pool: a "file://" address
// is read from the disk, anything else is fetched over HTTP(S), up to a number of attempts in a
// row. A picture that arrived is reported to the control's host window with
// WM_IMAGE_URL_LOADED (lParam: the control), which the host hands on to the control.
//
// Threading: Run on a pool worker; Stop from any thread. The task never touches the control: it
// only posts to the host window, and only when it was not stopped.
#include <atomic>
#include <memory>
#include <string>

#include "foundation/tasks/ITask.h"
#include "platform/win32/core/types.h"
#include "uikit/controls/urlimage/CASyncBitmap.h"

namespace SOUI {

inline constexpr UINT WM_IMAGE_URL_LOADED = 11025;

class CLoadFile : public ITask {
 public:
  struct Params {
    HWND host = nullptr;  // told when a picture arrived
    std::wstring url;
    std::shared_ptr<CASyncBitmap> holder;
    const void* notifyParam = nullptr;  // the control, sent back as lParam
    int connectTimeoutMs = 3000;
    int receiveTimeoutMs = 3000;  // bounds the whole transfer
    int attempts = 3;
  };

  explicit CLoadFile(Params params);

  // Attempts follow each other at once until one succeeds, the attempts are used up or the
  // task is stopped.
  bool Run() override;
  // Ends a running transfer within about a second; always true.
  bool Stop() override;
  // One attempt.
  virtual bool LoadOnce();

 private:
  bool LoadFromNetwork();
  void NotifyHost() const;

  Params params_;
  std::atomic<bool> stop_{false};
};

}  // namespace SOUI
