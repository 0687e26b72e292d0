#pragma once
// The operations both sound-device sources share; CObsRecSrcADevIn (microphone) and
// CObsRecSrcADevOut (system sound) add their kind. Volume, mute and enabled state live in the
// libobs source itself, not in its settings.
//
// Threading: user-interface thread only.
#include "engine/sources/CObsRecSrcBase.h"
#include "engine/sources/IRecSrcADev.h"

class CObsRecSrcADev : public CObsRecSrcBase<IRecSrcADev> {
 public:
  void SetDeviceId(std::string id) override;
  void SetDefaultDevice() override;
  void SetUseDeviceTiming(bool on) override;
  void SetVolume(float volume) override;
  void SetMuted(bool muted) override;
  void SetEnabled(bool enabled) override;
  std::string GetDeviceId() override;
  bool GetUseDeviceTiming() override;
  float GetVolume() override;
  bool GetMuted() override;
  bool GetEnabled() override;
  std::map<std::string, std::string> GetDeviceList() override;
  std::vector<std::pair<std::string, std::string>> GetDeviceItems() override;

 protected:
  using CObsRecSrcBase::CObsRecSrcBase;
  // Copies the settings and then device, timing, volume, mute and enabled state to `clone`.
  IRecSrc* CloneInto(CObsRecSrcADev* clone);
};

class CObsRecSrcADevIn : public CObsRecSrcADev {
 public:
  CObsRecSrcADevIn();
  int GetType() override;
  IRecSrc* Clone() override;
};

class CObsRecSrcADevOut : public CObsRecSrcADev {
 public:
  CObsRecSrcADevOut();
  int GetType() override;
  IRecSrc* Clone() override;
};

IRecSrc* CreateAudioInputSource();
IRecSrc* CreateAudioOutputSource();
