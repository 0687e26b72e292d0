#include "platform/capture/audio_device_source.h"

#include "platform/capture/capture_keys.h"
#include "platform/capture/pulse_devices.h"
#include "platform/capture/sink_monitor_hold.h"

namespace {

constexpr char kDefaultSourceName[] = "@DEFAULT_SOURCE@";
constexpr char kDefaultMonitorName[] = "@DEFAULT_MONITOR@";
constexpr char kMonitorSuffix[] = ".monitor";

// The PulseAudio source to record for a device id.
std::string SourceToRecord(bool output, const std::string& id) {
  if (id == kDefaultDeviceId || id.empty()) return output ? kDefaultMonitorName : kDefaultSourceName;
  if (!output) return id;
  for (const PulseDevice& sink : ListPulseSinks())
    if (sink.name == id && !sink.monitor.empty()) return sink.monitor;
  return id + kMonitorSuffix;
}

}  // namespace

template <bool kOutput>
void AudioDeviceSource<kOutput>::Update(obs_data_t* settings) {
  const char* id = obs_data_get_string(settings, kKeyDeviceId);
  const std::string device = id ? id : "";
  if (started_ && device == device_) return;
  device_ = device;
  started_ = true;
  const std::string source = SourceToRecord(kOutput, device);
  if constexpr (kOutput) sink_monitor_hold::Follow(source);
  capture_.Start(source);
}

template <bool kOutput>
void AudioDeviceSource<kOutput>::Defaults(obs_data_t* settings) {
  obs_data_set_default_string(settings, kKeyDeviceId, kDefaultDeviceId);
  obs_data_set_default_bool(settings, kKeyUseDeviceTiming, false);
}

template <bool kOutput>
obs_properties_t* AudioDeviceSource<kOutput>::Properties() {
  obs_properties_t* props = obs_properties_create();
  obs_property_t* list =
      obs_properties_add_list(props, kKeyDeviceId, "Device", OBS_COMBO_TYPE_LIST, OBS_COMBO_FORMAT_STRING);
  obs_property_list_add_string(list, kDefaultDeviceName, kDefaultDeviceId);
  for (const PulseDevice& d : kOutput ? ListPulseSinks() : ListPulseSources())
    obs_property_list_add_string(list, d.description.c_str(), d.name.c_str());
  obs_properties_add_bool(props, kKeyUseDeviceTiming, "Use device timestamps");
  return props;
}

template class AudioDeviceSource<false>;
template class AudioDeviceSource<true>;
