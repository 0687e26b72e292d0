// Source kind "dshow_input": a video-capture device. The "activate" button switches it on and
// off and keeps "active" in the source's settings; the device runs while it is active (and shown,
// with "deactivate_when_not_showing"). Each frame also goes to the receiver whose handle
// "transport_image_data" names. The devices have no configuration dialog here: "video_config"
// opens nothing.
//
// Threading: libobs calls come from its threads; frames are read on the source's own thread,
// which takes its settings under one mutex.
#include <obs-module.h>
#include <pthread.h>
#include <util/platform.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/capture/camera_frame_sinks.h"
#include "platform/capture/capture_keys.h"
#include "platform/capture/capture_sources.h"
#include "platform/capture/obs_refs.h"
#include "platform/capture/source_info.h"
#include "platform/capture/source_settings_lock.h"
#include "platform/capture/video_devices.h"

namespace {

constexpr char kVideoThreadName[] = "video-device";
constexpr int kFrameWaitMs = 100;
constexpr auto kReopenPause = std::chrono::milliseconds(500);
constexpr int kResTypeDeviceDefault = 0;
constexpr int kResTypeCustom = 1;
constexpr double kHundredNsUnitsPerSecond = 1e7;

struct DeviceChoice {
  std::string id;
  int width = 0;
  int height = 0;
  std::int64_t interval = 0;
  bool operator==(const DeviceChoice&) const = default;
};

// "WxH" -> width, height; false for another text.
bool ParseResolution(const std::string& text, int* width, int* height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  *width = std::atoi(text.substr(0, x).c_str());
  *height = std::atoi(text.substr(x + 1).c_str());
  return *width > 0 && *height > 0;
}

std::string ResolutionText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

const VideoDeviceInfo* FindDevice(const std::vector<VideoDeviceInfo>& devices, const std::string& id) {
  for (const VideoDeviceInfo& d : devices)
    if (d.id == id) return &d;
  return nullptr;
}

class VideoDeviceSource {
 public:
  static constexpr char kName[] = "Video capture device";
  static void Defaults(obs_data_t* settings);
  static obs_properties_t* Properties();

  VideoDeviceSource(obs_source_t* source, obs_data_t* settings) : source_(source) { Update(settings); }
  ~VideoDeviceSource() { StopDevice(); }
  VideoDeviceSource(const VideoDeviceSource&) = delete;
  VideoDeviceSource& operator=(const VideoDeviceSource&) = delete;

  void Update(obs_data_t* settings) {
    DeviceChoice choice;
    const char* id = obs_data_get_string(settings, kKeyVideoDeviceId);
    choice.id = id ? id : "";
    if (obs_data_get_int(settings, kKeyResType) == kResTypeCustom) {
      const char* res = obs_data_get_string(settings, kKeyResolution);
      ParseResolution(res ? res : "", &choice.width, &choice.height);
    }
    choice.interval = obs_data_get_int(settings, kKeyFrameInterval);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      choice_ = choice;
      active_ = obs_data_get_bool(settings, kKeyActive);
      deactivateWhenHidden_ = obs_data_get_bool(settings, kKeyDeactivateWhenNotShowing);
      sinkHandle_ = static_cast<int>(obs_data_get_int(settings, kKeyTransportImageData));
    }
    Apply();
  }

  void Show() {
    shown_ = true;
    Apply();
  }
  void Hide() {
    shown_ = false;
    Apply();
  }

  // The "activate" button: flips "active" in the source's own settings and follows it.
  // Written into the live settings, which libobs's video thread may be reading in a deferred
  // update of this source meanwhile.
  void Toggle() {
    std::lock_guard<std::recursive_mutex> lock(SourceSettingsLock());
    ObsDataRef settings(obs_source_get_settings(source_));
    obs_data_set_bool(settings.get(), kKeyActive, !obs_data_get_bool(settings.get(), kKeyActive));
    Update(settings.get());
  }

  obs_properties_t* PropertiesOfCurrentDevice();

 private:
  // Runs the device when it should run, with the current choice; stops it otherwise.
  void Apply() {
    std::lock_guard<std::mutex> applyLock(applyMutex_);
    bool run = false;
    DeviceChoice choice;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      run = active_ && !choice_.id.empty() && (shown_.load() || !deactivateWhenHidden_);
      choice = choice_;
    }
    if (run && running_.load() && choice == runningChoice_) return;
    StopDevice();
    if (!run) return;
    runningChoice_ = choice;
    running_ = true;
    thread_ = std::thread(&VideoDeviceSource::Run, this, choice);
  }

  void StopDevice() {
    if (!running_.exchange(false)) return;
    thread_.join();
    obs_source_output_video(source_, nullptr);
  }

  void Run(DeviceChoice choice) {
    pthread_setname_np(pthread_self(), kVideoThreadName);
    const auto backend = CurrentVideoDeviceBackend();
    if (choice.width == 0) {  // the device's own first mode
      const auto devices = backend->List();
      const VideoDeviceInfo* d = FindDevice(devices, choice.id);
      if (d && !d->modes.empty()) {
        choice.width = d->modes.front().width;
        choice.height = d->modes.front().height;
      }
    }
    obs_source_frame out{};
    video_format_get_parameters(VIDEO_CS_601, VIDEO_RANGE_PARTIAL, out.color_matrix, out.color_range_min,
                                out.color_range_max);
    out.format = VIDEO_FORMAT_YUY2;
    while (running_.load()) {
      std::unique_ptr<VideoDeviceStream> stream = backend->Open(choice.id, choice.width, choice.height, choice.interval);
      VideoDeviceFrame frame{};
      while (stream && running_.load()) {
        const FrameWait wait = stream->NextFrame(kFrameWaitMs, &frame);
        if (wait == FrameWait::kLost) break;
        if (wait != FrameWait::kFrame) continue;
        out.data[0] = const_cast<std::uint8_t*>(frame.data);
        out.linesize[0] = frame.stride;
        out.width = static_cast<std::uint32_t>(frame.width);
        out.height = static_cast<std::uint32_t>(frame.height);
        out.timestamp = os_gettime_ns();
        obs_source_output_video(source_, &out);
        int handle = 0;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          handle = sinkHandle_;
        }
        DeliverCameraFrame(handle, frame);
      }
      // A device that failed to open or was lost is tried again, so a camera plugged back in
      // comes back by itself.
      if (running_.load()) {
        stream.reset();
        std::this_thread::sleep_for(kReopenPause);
      }
    }
  }

  obs_source_t* source_;
  std::mutex mutex_;  // guards the settings below
  DeviceChoice choice_;
  bool active_ = false;
  bool deactivateWhenHidden_ = false;
  int sinkHandle_ = 0;
  std::atomic<bool> shown_{false};
  std::mutex applyMutex_;  // one Apply at a time; guards the running thread and its choice
  DeviceChoice runningChoice_;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

void VideoDeviceSource::Defaults(obs_data_t* settings) {
  obs_data_set_default_string(settings, kKeyVideoDeviceId, "");
  obs_data_set_default_string(settings, kKeyResolution, "");
  obs_data_set_default_int(settings, kKeyResType, kResTypeDeviceDefault);
  obs_data_set_default_int(settings, kKeyFrameInterval, 0);
  obs_data_set_default_bool(settings, kKeyActive, false);
  obs_data_set_default_bool(settings, kKeyDeactivateWhenNotShowing, false);
  obs_data_set_default_int(settings, kKeyTransportImageData, 0);
}

bool PressActivate(obs_properties_t*, obs_property_t*, void* data) {
  static_cast<VideoDeviceSource*>(data)->Toggle();
  return false;
}

bool PressVideoConfig(obs_properties_t*, obs_property_t*, void*) { return false; }

// The lists for `deviceId`: every device, and that device's resolutions and frame intervals.
obs_properties_t* DeviceProperties(const std::string& deviceId) {
  obs_properties_t* props = obs_properties_create();
  obs_property_t* devices =
      obs_properties_add_list(props, kKeyVideoDeviceId, "Device", OBS_COMBO_TYPE_LIST, OBS_COMBO_FORMAT_STRING);
  obs_property_t* resolutions =
      obs_properties_add_list(props, kKeyResolution, "Resolution", OBS_COMBO_TYPE_LIST, OBS_COMBO_FORMAT_STRING);
  obs_property_t* intervals =
      obs_properties_add_list(props, kKeyFrameInterval, "Frame rate", OBS_COMBO_TYPE_LIST, OBS_COMBO_FORMAT_INT);
  obs_property_t* resTypes =
      obs_properties_add_list(props, kKeyResType, "Resolution type", OBS_COMBO_TYPE_LIST, OBS_COMBO_FORMAT_INT);
  obs_property_list_add_int(resTypes, "Device default", kResTypeDeviceDefault);
  obs_property_list_add_int(resTypes, "Custom", kResTypeCustom);
  const std::vector<VideoDeviceInfo> list = CurrentVideoDeviceBackend()->List();
  for (const VideoDeviceInfo& d : list) obs_property_list_add_string(devices, d.name.c_str(), d.id.c_str());
  if (const VideoDeviceInfo* d = FindDevice(list, deviceId)) {
    std::vector<std::int64_t> seen;
    for (const VideoDeviceMode& m : d->modes) {
      const std::string text = ResolutionText(m.width, m.height);
      obs_property_list_add_string(resolutions, text.c_str(), text.c_str());
      for (std::int64_t interval : m.intervals) {
        if (interval <= 0 || std::find(seen.begin(), seen.end(), interval) != seen.end()) continue;
        seen.push_back(interval);
        const std::string name = std::to_string(kHundredNsUnitsPerSecond / interval).substr(0, 5) + " fps";
        obs_property_list_add_int(intervals, name.c_str(), interval);
      }
    }
  }
  obs_properties_add_bool(props, kKeyDeactivateWhenNotShowing, "Switch off while not shown");
  obs_properties_add_button(props, kButtonActivate, "Switch on or off", PressActivate);
  obs_properties_add_button(props, kButtonVideoConfig, "Configure", PressVideoConfig);
  return props;
}

obs_properties_t* VideoDeviceSource::Properties() { return DeviceProperties(""); }

obs_properties_t* VideoDeviceSource::PropertiesOfCurrentDevice() {
  ObsDataRef settings(obs_source_get_settings(source_));
  const char* id = obs_data_get_string(settings.get(), kKeyVideoDeviceId);
  obs_properties_t* props = DeviceProperties(id ? id : "");
  obs_properties_set_param(props, this, nullptr);
  return props;
}

obs_source_info DshowInputInfo() {
  obs_source_info info =
      MakeSourceInfo<VideoDeviceSource>(kVideoDeviceCaptureId, OBS_SOURCE_ASYNC_VIDEO | OBS_SOURCE_DO_NOT_DUPLICATE);
  // The lists follow the device the source has now, and the buttons act on this source.
  info.get_properties = [](void* data) {
    return data ? static_cast<VideoDeviceSource*>(data)->PropertiesOfCurrentDevice() : VideoDeviceSource::Properties();
  };
  return info;
}

}  // namespace

const obs_source_info dshow_input_info = DshowInputInfo();
