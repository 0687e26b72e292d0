// Source kind "win32_click_sound": a click sound in the mix at each left or right mouse press
// anywhere on the screen, from XInput2 raw events.
//
// Threading: the presses are read, and the sound handed to libobs, on the source's own thread;
// its X connection is opened, used and closed under the extension lock.
#include <X11/Xlib.h>
#include <poll.h>
#include <pthread.h>
#include <util/platform.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/capture/capture_keys.h"
#include "platform/capture/capture_sources.h"
#include "platform/capture/click_sound_samples.h"
#include "platform/capture/source_info.h"
#include "platform/capture/x11_click_watcher.h"
#include "platform/capture/x11_extension_lock.h"
#include "platform/signals/display_loss.h"

namespace {

constexpr char kThreadName[] = "click-sound";
constexpr int kPollMs = 10;

class ClickSoundSource {
 public:
  static constexpr char kName[] = "Click sound";
  static void Defaults(obs_data_t*) {}
  static obs_properties_t* Properties() { return obs_properties_create(); }

  ClickSoundSource(obs_source_t* source, obs_data_t*) : source_(source) {
    running_ = true;
    thread_ = std::thread(&ClickSoundSource::Run, this);
  }
  ~ClickSoundSource() {
    running_ = false;
    thread_.join();
  }
  ClickSoundSource(const ClickSoundSource&) = delete;
  ClickSoundSource& operator=(const ClickSoundSource&) = delete;

  void Update(obs_data_t*) {}

 private:
  void Play(const std::vector<float>& click, std::uint32_t rate) {
    obs_source_audio audio{};
    audio.data[0] = reinterpret_cast<const std::uint8_t*>(click.data());
    audio.frames = static_cast<std::uint32_t>(click.size());
    audio.speakers = SPEAKERS_MONO;
    audio.format = AUDIO_FORMAT_FLOAT;
    audio.samples_per_sec = rate;
    audio.timestamp = os_gettime_ns();
    obs_source_output_audio(source_, &audio);
  }

  void Run() {
    pthread_setname_np(pthread_self(), kThreadName);
    obs_audio_info oai{};
    const std::uint32_t rate = obs_get_audio_info(&oai) && oai.samples_per_sec ? oai.samples_per_sec : 48000;
    const std::vector<float> click = MakeClickSound(rate);
    Display* display = nullptr;
    std::unique_ptr<X11ClickWatcher> watcher;
    {
      std::lock_guard<std::mutex> lock(X11ExtensionLock());
      display = OpenXDisplay(nullptr);
      if (!display) return;
      watcher = std::make_unique<X11ClickWatcher>(display);
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    while (running_.load()) {
      int presses = 0;
      {
        std::lock_guard<std::mutex> lock(X11ExtensionLock());
        presses = watcher->TakeNewPresses();
      }
      for (int i = 0; i < presses; ++i) Play(click, rate);
      poll(&fd, 1, kPollMs);
    }
    std::lock_guard<std::mutex> lock(X11ExtensionLock());
    watcher.reset();
    XCloseDisplay(display);
  }

  obs_source_t* source_;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace

const obs_source_info win32_click_sound_info =
    MakeSourceInfo<ClickSoundSource>(kClickSoundId, OBS_SOURCE_AUDIO | OBS_SOURCE_DO_NOT_DUPLICATE);
