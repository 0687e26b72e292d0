#include "x_server_probe.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/dpms.h>
#include <unistd.h>

#include <memory>

namespace {

struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

DisplayPtr Open() { return DisplayPtr(XOpenDisplay(nullptr)); }

bool ClientHoldsSuspension(Display* d, XID client) {
  int count = 0;
  XResType* types = nullptr;
  // Unlike the client-id query, this one answers non-zero on success.
  if (!XResQueryClientResources(d, client, &count, &types)) return false;
  // The server names the suspension resource type when it lists the resources.
  const Atom suspension = XInternAtom(d, "SaverSuspend", False);
  bool holds = false;
  for (int i = 0; i < count; ++i) holds = holds || (types[i].resource_type == suspension && types[i].count > 0);
  XFree(types);
  return holds;
}

}  // namespace

bool ProcessSuspendsScreenSaver() {
  auto d = Open();
  if (!d) return false;
  XResClientIdSpec all{None, XRES_CLIENT_ID_PID_MASK};
  long n = 0;
  XResClientIdValue* ids = nullptr;
  if (XResQueryClientIds(d.get(), 1, &all, &n, &ids) != Success) return false;
  bool holds = false;
  for (long i = 0; i < n; ++i) {
    if (XResGetClientPid(&ids[i]) == getpid()) holds = holds || ClientHoldsSuspension(d.get(), ids[i].spec.client);
  }
  XResClientIdsDestroy(n, ids);
  return holds;
}

std::optional<bool> DpmsEnabled() {
  auto d = Open();
  int eventBase = 0;
  int errorBase = 0;
  if (!d || !DPMSQueryExtension(d.get(), &eventBase, &errorBase) || !DPMSCapable(d.get())) return std::nullopt;
  CARD16 level = 0;
  BOOL enabled = False;
  DPMSInfo(d.get(), &level, &enabled);
  return enabled != False;
}

void SetDpmsEnabled(bool enabled) {
  auto d = Open();
  if (!d) return;
  if (enabled)
    DPMSEnable(d.get());
  else
    DPMSDisable(d.get());
  XSync(d.get(), False);
}
