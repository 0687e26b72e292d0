#include "app/startup/window_capture_module.h"

#include "platform/vendor/winrt/winrt_capture.h"

namespace {
constexpr int kInitReserved = 0;
}  // namespace

bool SetUpWindowCaptureModule() {
  if (WinrtCaptureMgr) return true;
  if (!IsWinrtScreanshotSupport()) return false;
  WinrtCaptureMgr = GenerateMoudleMgr();
  WinrtCaptureMgr->Init(kInitReserved);
  return true;
}
