#include "platform/capture/monitor_source.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/capture/canvas_copy.h"
#include "platform/capture/capture_keys.h"
#include "platform/capture/click_animation_settings.h"
#include "platform/capture/opaque_draw.h"
#include "platform/capture/opaque_rgba.h"
#include "platform/capture/source_settings_lock.h"
#include "platform/capture/x11_capture_loop.h"
#include "platform/capture/x11_screen_changes.h"
#include "platform/win32/monitors/display_monitors.h"

namespace {

constexpr int kDefaultMonitor = 0;
constexpr char kCaptureThreadName[] = "monitor-capture";
constexpr bool kDefaultCursor = true;
// Item names read "<label>: <W>x<H> @ <X>,<Y>"; the engine parses size and position from them.
constexpr char kMonitorItemFormat[] = "Display %d: %dx%d @ %d,%d";

RECT MonitorArea(int index) {
  const std::vector<DisplayMonitor> monitors = ListDisplayMonitors();
  if (index < 0 || static_cast<size_t>(index) >= monitors.size()) return RECT{0, 0, 0, 0};
  return monitors[index].rect;
}

// The root window's size is asked each frame because it changes with the monitors; the question
// goes out without waiting, to be answered with the grab's others in one turn of the server.
xcb_get_geometry_cookie_t AskRootSize(Display* display) {
  return xcb_get_geometry(XGetXCBConnection(display), static_cast<xcb_window_t>(DefaultRootWindow(display)));
}

// The root window as `rootSize` answers it; empty when it cannot be had.
RECT ReadRootSize(Display* display, xcb_get_geometry_cookie_t rootSize) {
  xcb_generic_error_t* error = nullptr;
  xcb_get_geometry_reply_t* root = xcb_get_geometry_reply(XGetXCBConnection(display), rootSize, &error);
  std::free(error);
  if (!root) return RECT{0, 0, 0, 0};
  const RECT size{0, 0, root->width, root->height};
  std::free(root);
  return size;
}

// The part of `area` inside the root window: the server refuses copies that leave it.
RECT ClipToRoot(const RECT& root, const RECT& area) {
  return RECT{std::max<LONG>(0, area.left), std::max<LONG>(0, area.top), std::min<LONG>(root.right, area.right),
              std::min<LONG>(root.bottom, area.bottom)};
}

void AnswerGrabCount(void* data, calldata_t* call) {
  calldata_set_int(call, kProcKeyCount, static_cast<long long>(static_cast<MonitorSource*>(data)->Grabs()));
}

}  // namespace

MonitorSource::MonitorSource(obs_data_t* settings, obs_source_t* source, X11ScreenGrabber::Method method)
    : method_(method) {
  Update(settings);
  std::string declaration = std::string("void ") + kProcGrabCount + "(out int " + kProcKeyCount + ")";
  proc_handler_add(obs_source_get_proc_handler(source), declaration.c_str(), AnswerGrabCount, this);
}

MonitorSource::~MonitorSource() {
  Hide();
  if (!texture_) return;
  obs_enter_graphics();
  gs_texture_destroy(texture_);
  obs_leave_graphics();
}

void MonitorSource::Update(obs_data_t* settings) {
  Settings s{};
  s.area = MonitorArea(static_cast<int>(obs_data_get_int(settings, kKeyMonitor)));
  s.cursor = obs_data_get_bool(settings, kKeyCaptureCursor);
  s.secondWay = obs_data_get_bool(settings, kKeyCompatibility);
  s.clicks = ReadClickAnimationStyle(settings);
  std::lock_guard<std::mutex> lock(mutex_);
  settings_ = s;
}

MonitorSource::Settings MonitorSource::Snapshot() {
  std::lock_guard<std::mutex> lock(mutex_);
  return settings_;
}

std::uint32_t MonitorSource::Width() {
  const RECT a = Snapshot().area;
  return static_cast<std::uint32_t>(a.right - a.left);
}

std::uint32_t MonitorSource::Height() {
  const RECT a = Snapshot().area;
  return static_cast<std::uint32_t>(a.bottom - a.top);
}

void MonitorSource::Show() {
  StartX11Capture(running_, thread_, [this] { Run(); });
}

// The capture withdraws its picture as it ends: nothing is drawn while hidden.
void MonitorSource::Hide() { StopX11Capture(running_, thread_); }

std::uint64_t MonitorSource::Grabs() const { return grabs_.load(); }

void MonitorSource::Render() {
  if (pictures_.Upload(&texture_, obs_get_video_frame_time()) && !CopyOntoMainCanvas(texture_))
    DrawOpaqueTexture(texture_);
}

// One capture run's X11 side: a copier of the chosen way for each kept picture (those published
// stay untouched while the next one is grabbed), the cursor and the clicks.
class MonitorSource::X11Capture : public X11FrameGrabber {
 public:
  X11Capture(MonitorSource* owner, Display* d) : owner_(owner), display_(d), changes_(d), pointer_(d) {
    MakeGrabbers(Wanted(owner->Snapshot()));
  }
  ~X11Capture() override { owner_->pictures_.Withdraw(); }
  X11Capture(const X11Capture&) = delete;
  X11Capture& operator=(const X11Capture&) = delete;

  bool GrabFrame(obs_source_frame* out, bool onlyWhenChanged) override {
    const Settings s = owner_->Snapshot();
    // Each wait for the X server waits for its next turn, which a busy machine makes long: what
    // the picture needs is asked for before the pointer's place, and answered with it at once.
    // While recording every try takes a picture, so its copy goes first, within the root as last
    // answered (should the root have changed meanwhile, the copy is made again within the new one).
    X11ScreenGrabber* grabber = nullptr;
    if (!onlyWhenChanged && root_.right > 0) {
      grabber = NextGrabber(s);
      grabber->Ask(ClipToRoot(root_, s.area));
    }
    const xcb_get_geometry_cookie_t rootSize = AskRootSize(display_);
    if (s.cursor) pointer_.AskCursor();
    // Asked at every grab, so that each span of changes starts at the picture before it. Another
    // monitor or the cursor turned on or off changes the picture as much as the screen does.
    const bool screenChanged = changes_.TakeChanged();
    root_ = ReadRootSize(display_, rootSize);
    const RECT area = ClipToRoot(root_, s.area);
    const RECT& a = s.area;
    const RECT& g = grabbedArea_;
    const bool settingsChanged = a.left != g.left || a.top != g.top || a.right != g.right || a.bottom != g.bottom ||
                                 s.cursor != grabbedCursor_;
    if (onlyWhenChanged && !screenChanged && !settingsChanged) return false;
    grabbedArea_ = s.area;
    grabbedCursor_ = s.cursor;
    if (!grabber) grabber = NextGrabber(s);
    std::uint8_t* pixels = nullptr;
    std::uint32_t stride = 0;
    if (!grabber->Grab(area, &pixels, &stride)) pixels = nullptr;
    return pointer_.Finish(pixels, stride, area, s.cursor, s.clicks, out);
  }

  // A picture of long ago must not stand when pictures are wanted again.
  void Rest() override { owner_->pictures_.Withdraw(); }

 private:
  X11ScreenGrabber::Method Wanted(const Settings& s) const {
    return s.secondWay ? X11ScreenGrabber::Method::Plain : owner_->method_;
  }

  // The copier of the slot the next picture goes to, of the way the settings want.
  X11ScreenGrabber* NextGrabber(const Settings& s) {
    if (Wanted(s) != method_) {
      owner_->pictures_.Withdraw();
      MakeGrabbers(Wanted(s));
    }
    return grabbers_[owner_->pictures_.Claim()].get();
  }

  void MakeGrabbers(X11ScreenGrabber::Method method) {
    method_ = method;
    for (auto& grabber : grabbers_) grabber = std::make_unique<X11ScreenGrabber>(display_, method);
  }

  MonitorSource* owner_;
  Display* display_;
  X11ScreenGrabber::Method method_{};
  std::unique_ptr<X11ScreenGrabber> grabbers_[GrabbedPictures::kSlots];  // one for each slot
  X11ScreenChanges changes_;
  RECT root_{};         // the root window as last answered, empty before
  RECT grabbedArea_{};  // the settings of the last picture taken
  bool grabbedCursor_ = false;
  X11PointerDrawing pointer_;
};

void MonitorSource::Run() {
  RunX11Capture(
      kCaptureThreadName, running_, grabs_, [this](Display* d) { return std::make_unique<X11Capture>(this, d); },
      [this](obs_source_frame* frame) {
        ToOpaqueRgba(frame->data[0], frame->linesize[0], frame->width, frame->height);
        pictures_.Publish(frame->data[0], frame->linesize[0], frame->width, frame->height, frame->timestamp);
      });
}

void MonitorSource::Defaults(obs_data_t* settings) {
  obs_data_set_default_int(settings, kKeyMonitor, kDefaultMonitor);
  obs_data_set_default_bool(settings, kKeyCaptureCursor, kDefaultCursor);
  obs_data_set_default_bool(settings, kKeyCompatibility, false);
  SetClickAnimationDefaults(settings);
}

obs_properties_t* MonitorSource::Properties() {
  obs_properties_t* props = obs_properties_create();
  obs_property_t* list =
      obs_properties_add_list(props, kKeyMonitor, "Monitor", OBS_COMBO_TYPE_LIST, OBS_COMBO_FORMAT_INT);
  const std::vector<DisplayMonitor> monitors = ListDisplayMonitors();
  for (size_t i = 0; i < monitors.size(); ++i) {
    const RECT& r = monitors[i].rect;
    char name[128];
    std::snprintf(name, sizeof(name), kMonitorItemFormat, static_cast<int>(i + 1), r.right - r.left,
                  r.bottom - r.top, r.left, r.top);
    obs_property_list_add_int(list, name, static_cast<long long>(i));
  }
  obs_properties_add_bool(props, kKeyCaptureCursor, "Capture cursor");
  AddClickAnimationProperties(props);
  return props;
}

namespace monitor_source_callbacks {
void Destroy(void* data) { delete static_cast<MonitorSource*>(data); }
void Update(void* data, obs_data_t* settings) {
  std::lock_guard<std::recursive_mutex> lock(SourceSettingsLock());
  static_cast<MonitorSource*>(data)->Update(settings);
}
void Show(void* data) { static_cast<MonitorSource*>(data)->Show(); }
void Hide(void* data) { static_cast<MonitorSource*>(data)->Hide(); }
void Render(void* data, gs_effect_t*) { static_cast<MonitorSource*>(data)->Render(); }
uint32_t Width(void* data) { return static_cast<MonitorSource*>(data)->Width(); }
uint32_t Height(void* data) { return static_cast<MonitorSource*>(data)->Height(); }
void Defaults(obs_data_t* settings) { MonitorSource::Defaults(settings); }
obs_properties_t* Properties(void*) { return MonitorSource::Properties(); }
}  // namespace monitor_source_callbacks

obs_source_info MonitorSourceInfo(const char* id, const char* (*getName)(void*),
                                  void* (*create)(obs_data_t*, obs_source_t*)) {
  namespace cb = monitor_source_callbacks;
  obs_source_info info{};
  info.id = id;
  info.type = OBS_SOURCE_TYPE_INPUT;
  info.output_flags = OBS_SOURCE_VIDEO | OBS_SOURCE_CUSTOM_DRAW | OBS_SOURCE_DO_NOT_DUPLICATE;
  info.get_name = getName;
  info.create = create;
  info.destroy = cb::Destroy;
  info.update = cb::Update;
  info.show = cb::Show;
  info.hide = cb::Hide;
  info.video_render = cb::Render;
  info.get_width = cb::Width;
  info.get_height = cb::Height;
  info.get_defaults = cb::Defaults;
  info.get_properties = cb::Properties;
  return info;
}
