#include "tests/support/XEmbedTrayHost.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <future>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/support/x11_text_property.h"

namespace {

constexpr long kRequestDock = 0;
constexpr long kEmbeddedNotify = 0;
constexpr int kStripWidth = 8 * XEmbedTrayHost::kSlot;

void SendClientMessage(Display* d, Window to, Window about, Atom type, long mask, const long (&data)[5]) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = about;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  for (int i = 0; i < 5; ++i) e.xclient.data.l[i] = data[i];
  XSendEvent(d, to, False, mask, &e);
}

// Icons come and go while the tray reads or docks them; a window gone meanwhile is no failure.
XErrorHandler g_previousHandler = nullptr;
int IgnoreVanishedWindows(Display* d, XErrorEvent* e) {
  if (e->error_code == BadWindow || e->error_code == BadMatch) return 0;
  return g_previousHandler ? g_previousHandler(d, e) : 0;
}

void IgnoreVanishedWindowsFromNowOn() {
  static const bool installed = [] {
    g_previousHandler = XSetErrorHandler(IgnoreVanishedWindows);
    return true;
  }();
  (void)installed;
}

}  // namespace

XEmbedTrayHost::XEmbedTrayHost(int x, int y) : x_(x), y_(y) {
  IgnoreVanishedWindowsFromNowOn();
  if (pipe(wake_) != 0) return;
  std::promise<bool> started;
  std::future<bool> answer = started.get_future();
  thread_ = std::thread([this, &started] {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
      started.set_value(false);
      return;
    }
    const Window root = DefaultRootWindow(d);
    const Atom selection = XInternAtom(d, "_NET_SYSTEM_TRAY_S0", False);
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = 0x404040;
    a.event_mask = SubstructureNotifyMask;
    const Window strip = XCreateWindow(d, root, x_, y_, kStripWidth, kSlot, 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel | CWEventMask, &a);
    const long horizontal = 0;
    XChangeProperty(d, strip, XInternAtom(d, "_NET_SYSTEM_TRAY_ORIENTATION", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&horizontal), 1);
    const long visual = static_cast<long>(XVisualIDFromVisual(DefaultVisual(d, DefaultScreen(d))));
    XChangeProperty(d, strip, XInternAtom(d, "_NET_SYSTEM_TRAY_VISUAL", False), XA_VISUALID, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&visual), 1);
    XMapRaised(d, strip);
    XSetSelectionOwner(d, selection, strip, CurrentTime);
    if (XGetSelectionOwner(d, selection) != strip) {
      XCloseDisplay(d);
      started.set_value(false);
      return;
    }
    SendClientMessage(d, root, root, XInternAtom(d, "MANAGER", False), StructureNotifyMask,
                      {CurrentTime, static_cast<long>(selection), static_cast<long>(strip), 0, 0});
    XFlush(d);
    started.set_value(true);
    const Atom opcode = XInternAtom(d, "_NET_SYSTEM_TRAY_OPCODE", False);
    const Atom xembed = XInternAtom(d, "_XEMBED", False);
    while (!stop_) {
      while (XPending(d)) {
        XEvent e;
        XNextEvent(d, &e);
        std::lock_guard lock(mutex_);
        if (e.type == ClientMessage && e.xclient.message_type == opcode && e.xclient.data.l[1] == kRequestDock) {
          const Window icon = static_cast<Window>(e.xclient.data.l[2]);
          const int slot = static_cast<int>(icons_.size());
          XSelectInput(d, icon, StructureNotifyMask);
          // In the save-set, an icon outlives this tray: it goes back to the root window.
          XAddToSaveSet(d, icon);
          XReparentWindow(d, icon, strip, slot * kSlot, 0);
          XResizeWindow(d, icon, kSlot, kSlot);
          XMapRaised(d, icon);
          SendClientMessage(d, icon, icon, xembed, NoEventMask,
                            {CurrentTime, kEmbeddedNotify, 0, static_cast<long>(strip), 0});
          icons_.push_back(icon);
        } else if (e.type == DestroyNotify || (e.type == ReparentNotify && e.xreparent.parent != strip)) {
          const Window gone = e.type == DestroyNotify ? e.xdestroywindow.window : e.xreparent.window;
          const auto left = std::remove(icons_.begin(), icons_.end(), gone);
          if (left == icons_.end()) continue;
          icons_.erase(left, icons_.end());
          // The icons after it close up, so an icon's slot stays its place in the list.
          for (size_t i = 0; i < icons_.size(); ++i) XMoveWindow(d, icons_[i], static_cast<int>(i) * kSlot, 0);
        }
      }
      XFlush(d);
      pollfd fds[2] = {{ConnectionNumber(d), POLLIN, 0}, {wake_[0], POLLIN, 0}};
      poll(fds, 2, -1);
    }
    XDestroyWindow(d, strip);
    XCloseDisplay(d);
  });
  ready_ = answer.get();
}

XEmbedTrayHost::~XEmbedTrayHost() {
  stop_ = true;
  if (wake_[1] >= 0) {
    const char byte = 0;
    (void)!write(wake_[1], &byte, 1);
  }
  if (thread_.joinable()) thread_.join();
  for (int fd : wake_)
    if (fd >= 0) close(fd);
}

std::vector<unsigned long> XEmbedTrayHost::Icons() const {
  std::lock_guard lock(mutex_);
  return icons_;
}

std::string XEmbedTrayHost::Title(unsigned long window) {
  IgnoreVanishedWindowsFromNowOn();
  Display* d = XOpenDisplay(nullptr);
  if (!d) return {};
  std::string title = Utf8WindowProperty(d, window, "_NET_WM_NAME");
  if (title.empty()) {
    char* name = nullptr;
    if (XFetchName(d, window, &name) && name) {
      title = name;
      XFree(name);
    }
  }
  XCloseDisplay(d);
  return title;
}
