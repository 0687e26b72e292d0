#pragma once
// The two sound-device kinds: microphones ("wasapi_input_capture", any PulseAudio source) and
// the system sound ("wasapi_output_capture", the monitor of a sink). Both list their devices in
// "device_id", the first item "Default" following the server's default device.
//
// Threading: libobs calls come from its threads; the recording runs on PulseCapture's thread.
#include <obs.h>

#include <string>

#include "platform/capture/pulse_capture.h"

template <bool kOutput>
class AudioDeviceSource {
 public:
  static constexpr const char* kName = kOutput ? "System sound" : "Microphone";
  static void Defaults(obs_data_t* settings);
  static obs_properties_t* Properties();

  AudioDeviceSource(obs_source_t* source, obs_data_t* settings) : capture_(source) { Update(settings); }

  void Update(obs_data_t* settings);

 private:
  PulseCapture capture_;
  std::string device_;  // the device id as last applied
  bool started_ = false;
};
