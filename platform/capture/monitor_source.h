#pragma once
// The monitor capture shared by both monitor kinds: one monitor's rectangle of the X11 screen,
// grabbed on the source's own thread while the source is shown, with the cursor and the click
// animation drawn in: at the canvas frame rate while recording, at a preview's pace and only when
// the screen changed while only a preview looks, and not at all otherwise (capture_demand.h). Its
// procedure "get_grab_count" tells how many pictures it took. The source draws itself: the picture
// of each frame's time goes straight from its grab buffer into the source's texture when libobs
// renders it, with no asynchronous frame copied and cached in between.
// The two kinds differ only in the way they copy the screen.
//
// Threading: the libobs callbacks (constructor, Update, Show, Hide, Width, Height, destructor)
// come from libobs threads, Render from the graphics thread; the capture thread reads the
// settings through one mutex and hands its pictures over through `pictures_`.
#include <obs.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/capture/grabbed_pictures.h"
#include "platform/capture/x11_click_watcher.h"
#include "platform/capture/x11_screen_grabber.h"

class MonitorSource {
 public:
  MonitorSource(obs_data_t* settings, obs_source_t* source, X11ScreenGrabber::Method method);
  ~MonitorSource();
  MonitorSource(const MonitorSource&) = delete;
  MonitorSource& operator=(const MonitorSource&) = delete;

  void Update(obs_data_t* settings);
  void Show();
  void Hide();
  void Render();
  std::uint32_t Width();
  std::uint32_t Height();
  std::uint64_t Grabs() const;

  static void Defaults(obs_data_t* settings);
  static obs_properties_t* Properties();

 private:
  struct Settings {
    RECT area;  // the monitor on the root window; empty when the index names no monitor
    bool cursor;
    bool secondWay;
    ClickAnimationStyle clicks;
  };

  class X11Capture;

  void Run();
  Settings Snapshot();

  const X11ScreenGrabber::Method method_;
  std::mutex mutex_;
  Settings settings_{};  // guarded by mutex_
  std::atomic<bool> running_{false};
  std::atomic<std::uint64_t> grabs_{0};
  std::thread thread_;
  GrabbedPictures pictures_;
  gs_texture_t* texture_ = nullptr;  // graphics thread
};

// The libobs callbacks both monitor kinds share; each kind adds its name and its way of copying.
namespace monitor_source_callbacks {
void Destroy(void* data);
void Update(void* data, obs_data_t* settings);
void Show(void* data);
void Hide(void* data);
void Render(void* data, gs_effect_t* effect);
uint32_t Width(void* data);
uint32_t Height(void* data);
void Defaults(obs_data_t* settings);
obs_properties_t* Properties(void* data);
}  // namespace monitor_source_callbacks

// The table of a monitor kind: its id, name and creator, and the shared callbacks.
obs_source_info MonitorSourceInfo(const char* id, const char* (*getName)(void*),
                                  void* (*create)(obs_data_t*, obs_source_t*));
