#include "platform/vendor/winrt/winrt_capture.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xcb/composite.h>

#include <mutex>

#include "platform/capture/x11_extension_lock.h"
#include "platform/signals/display_loss.h"
#include "platform/vendor/winrt/x11_screanshot_capture.h"

IMgrWinrtMgr* WinrtCaptureMgr = nullptr;

namespace {

class X11CaptureMgr : public IMgrWinrtMgr {
 public:
  IScreanshotCapture* CreateScreanshotCapture() override { return NewX11ScreanshotCapture(); }
  int Init(int) override { return IsWinrtScreanshotSupport() ? 1 : 0; }
};

}  // namespace

IMgrWinrtMgr* GenerateMoudleMgr() { return new X11CaptureMgr(); }

bool IsWinrtScreanshotSupport() {
  std::lock_guard<std::mutex> lock(X11ExtensionLock());
  Display* display = OpenXDisplay(nullptr);
  if (!display) return false;
  const xcb_query_extension_reply_t* composite = xcb_get_extension_data(XGetXCBConnection(display), &xcb_composite_id);
  const bool present = composite && composite->present;
  XCloseDisplay(display);
  return present;
}
