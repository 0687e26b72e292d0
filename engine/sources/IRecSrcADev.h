#pragma once
// A sound device as a source: a microphone or the system sound. Volume 1.0 keeps the level.
//
// Threading: user-interface thread only.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/sources/IRecSrc.h"

class IRecSrcADev : public IRecSrc {
 public:
  virtual void SetDeviceId(std::string id) = 0;
  // The server's default device, whichever it is now; unlike a device by name, it needs no list.
  virtual void SetDefaultDevice() = 0;
  virtual void SetUseDeviceTiming(bool on) = 0;
  virtual void SetVolume(float volume) = 0;
  virtual void SetMuted(bool muted) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual std::string GetDeviceId() = 0;
  virtual bool GetUseDeviceTiming() = 0;
  virtual float GetVolume() = 0;
  virtual bool GetMuted() = 0;
  virtual bool GetEnabled() = 0;
  // Device display name -> device id (UTF-8).
  virtual std::map<std::string, std::string> GetDeviceList() = 0;
  // Display name and device id of each device in the server's order; names may repeat.
  virtual std::vector<std::pair<std::string, std::string>> GetDeviceItems() = 0;
};
