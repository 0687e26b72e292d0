#include "platform/win32/power/x11_keep_awake.h"

#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
#include <X11/extensions/scrnsaver.h>

#include "platform/signals/display_loss.h"

namespace win32_power {

std::unique_ptr<X11KeepAwake> X11KeepAwake::Start() {
  Display* display = OpenXDisplay(nullptr);
  if (!display) return nullptr;
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  // Suspension needs version 1.1 of the extension.
  if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase) ||
      !XScreenSaverQueryVersion(display, &major, &minor) || (major < 1 || (major == 1 && minor < 1))) {
    XCloseDisplay(display);
    return nullptr;
  }
  std::unique_ptr<X11KeepAwake> awake(new X11KeepAwake(display));
  XScreenSaverSuspend(display, True);
  if (DPMSQueryExtension(display, &eventBase, &errorBase) && DPMSCapable(display)) {
    CARD16 level = 0;
    BOOL enabled = False;
    if (DPMSInfo(display, &level, &enabled) && enabled) {
      DPMSDisable(display);
      awake->dpmsWasEnabled_ = true;
    }
  }
  XSync(display, False);
  return awake;
}

X11KeepAwake::~X11KeepAwake() {
  if (dpmsWasEnabled_) DPMSEnable(display_);
  XScreenSaverSuspend(display_, False);
  XSync(display_, False);
  XCloseDisplay(display_);
}

bool X11KeepAwake::ResetIdleTime() {
  Display* display = OpenXDisplay(nullptr);
  if (!display) return false;
  XResetScreenSaver(display);
  XCloseDisplay(display);
  return true;
}

}  // namespace win32_power
