#pragma once
// What the builders ask of the controller and of the windows above them (IModeWindows), one
// operation per call. The controller registers its own host; until then a headless one answers
// (its own settings; no windows, countdown, flash or drawing). GetModeHost never gives null.
//
// Threading: user-interface thread only.
#include <string>

#include "engine/output/RecOutputConfig.h"
#include "modes/builders/IModeWindows.h"

class CFileSetting;
class IRecOutput;
class IRecSrc;
class IRecTask;

class IModeHost : public IModeWindows {
 public:
  // The controller's settings; never null.
  virtual CFileSetting* GetSetting() = 0;
  // Binds a new microphone or system-sound source to the device the settings choose.
  virtual int ApplyAudioDeviceSetting(IRecSrc* source) = 0;
  // Binds every microphone and system-sound source of the task as the settings choose.
  virtual int ApplyAudioDeviceSettings(IRecTask* task) = 0;
  // Gives the recall that `output` holds its copy of the configuration, to name the finished
  // files by.
  virtual void SetRecallConfig(IRecOutput* output, const RecOutputConfig& config) = 0;
};

// Installs `host` (not owned); null goes back to the headless host.
void SetModeHost(IModeHost* host);
IModeHost* GetModeHost();
