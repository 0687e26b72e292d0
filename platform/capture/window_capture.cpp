// Source kind "window_capture": one X11 window, whole even where others cover it, following its
// size, with the cursor and the click animation drawn in as the monitor capture draws them.
//
// Threading: the libobs callbacks come from libobs threads; the capture thread, running while
// the source is shown, reads the settings through one mutex.
#include <X11/Xlib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/capture/capture_keys.h"
#include "platform/capture/capture_sources.h"
#include "platform/capture/source_info.h"
#include "platform/capture/click_animation_settings.h"
#include "platform/capture/window_list_items.h"
#include "platform/capture/x11_capture_loop.h"
#include "platform/capture/x11_window_grabber.h"
#include "platform/win32/process/window_functions.h"

namespace {

constexpr char kCaptureThreadName[] = "window-capture";
constexpr bool kDefaultCursor = true;

class WindowSource {
 public:
  static constexpr char kName[] = "Window capture";
  static void Defaults(obs_data_t* settings);
  static obs_properties_t* Properties();

  WindowSource(obs_source_t* source, obs_data_t* settings) : source_(source) {
    obs_source_set_async_unbuffered(source_, true);
    Update(settings);
  }
  ~WindowSource() { Hide(); }
  WindowSource(const WindowSource&) = delete;
  WindowSource& operator=(const WindowSource&) = delete;

  void Update(obs_data_t* settings) {
    Settings s{};
    s.window = static_cast<std::uint32_t>(obs_data_get_int(settings, kKeyWindowHost));
    s.cursor = obs_data_get_bool(settings, kKeyWindowCursor);
    s.clicks = ReadClickAnimationStyle(settings);
    RECT r{};
    const HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(s.window));
    const bool known = s.window && GetWindowRect(hwnd, &r);
    std::lock_guard<std::mutex> lock(mutex_);
    settings_ = s;
    size_ = known ? Size{r.right - r.left, r.bottom - r.top} : Size{};
  }

  void Show() {
    StartX11Capture(running_, thread_, [this] { Run(); });
  }

  void Hide() {
    if (StopX11Capture(running_, thread_)) obs_source_output_video(source_, nullptr);
  }

  std::uint32_t Width() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::uint32_t>(size_.width);
  }
  std::uint32_t Height() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::uint32_t>(size_.height);
  }

 private:
  struct Settings {
    std::uint32_t window;
    bool cursor;
    ClickAnimationStyle clicks;
  };
  struct Size {
    LONG width = 0;
    LONG height = 0;
  };

  // One capture run's X11 side: the window's copier, the cursor and the clicks.
  class X11Capture : public X11FrameGrabber {
   public:
    X11Capture(WindowSource* owner, Display* d)
        : owner_(owner), display_(d), window_(owner->Snapshot().window),
          grabber_(std::make_unique<X11WindowGrabber>(d, window_)), pointer_(d) {}

    bool GrabFrame(obs_source_frame* out, bool) override {
      const Settings s = owner_->Snapshot();
      if (s.window != window_) {
        window_ = s.window;
        grabber_ = std::make_unique<X11WindowGrabber>(display_, window_);
      }
      // Answered with the window's place, in the same turn of the server.
      if (s.cursor) pointer_.AskCursor();
      RECT area{};
      if (!grabber_->Area(&area)) return false;
      owner_->SetSize(Size{area.right - area.left, area.bottom - area.top});
      std::uint8_t* pixels = nullptr;
      std::uint32_t stride = 0;
      if (!grabber_->Grab(area.right - area.left, area.bottom - area.top, &pixels, &stride)) pixels = nullptr;
      return pointer_.Finish(pixels, stride, area, s.cursor, s.clicks, out);
    }

   private:
    WindowSource* owner_;
    Display* display_;
    std::uint32_t window_;
    std::unique_ptr<X11WindowGrabber> grabber_;
    X11PointerDrawing pointer_;
      };

  Settings Snapshot() {
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_;
  }

  void SetSize(Size size) {
    std::lock_guard<std::mutex> lock(mutex_);
    size_ = size;
  }

  void Run() {
    RunX11Capture(source_, kCaptureThreadName, running_, grabs_,
                  [this](Display* d) { return std::make_unique<X11Capture>(this, d); });
  }

  obs_source_t* source_;
  std::mutex mutex_;
  Settings settings_{};  // guarded by mutex_
  Size size_{};          // guarded by mutex_: the window's size as last seen
  std::atomic<bool> running_{false};
  std::atomic<std::uint64_t> grabs_{0};
  std::thread thread_;
};

void WindowSource::Defaults(obs_data_t* settings) {
  obs_data_set_default_int(settings, kKeyWindowHost, 0);
  obs_data_set_default_string(settings, kKeyWindowTitle, "");
  obs_data_set_default_string(settings, kKeyWindowClass, "");
  obs_data_set_default_string(settings, kKeyWindowExe, "");
  obs_data_set_default_bool(settings, kKeyWindowCursor, kDefaultCursor);
  SetClickAnimationDefaults(settings);
}

obs_properties_t* WindowSource::Properties() {
  obs_properties_t* props = obs_properties_create();
  obs_property_t* list =
      obs_properties_add_list(props, kKeyWindowList, "Window", OBS_COMBO_TYPE_LIST, OBS_COMBO_FORMAT_STRING);
  for (const auto& [name, value] : WindowListItems()) obs_property_list_add_string(list, name.c_str(), value.c_str());
  obs_properties_add_bool(props, kKeyWindowCursor, "Capture cursor");
  AddClickAnimationProperties(props);
  return props;
}

}  // namespace

const obs_source_info window_capture_info = MakeSourceInfo<WindowSource>(kWindowCaptureId, OBS_SOURCE_ASYNC_VIDEO | OBS_SOURCE_DO_NOT_DUPLICATE);
