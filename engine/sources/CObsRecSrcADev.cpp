#include "engine/sources/CObsRecSrcADev.h"

#include "engine/sources/RecSrcType.h"
#include "platform/capture/capture_keys.h"

namespace {

// Runs `use` with a reference to the holder's source held for the call; `fallback` without one.
template <class Use, class Result>
Result WithSource(VmObsSrc* holder, Use use, Result fallback) {
  ObsSourceRef source(holder ? holder->GetSource() : nullptr);
  return source ? use(source.get()) : fallback;
}

}  // namespace

void CObsRecSrcADev::SetDeviceId(std::string id) {
  if (holder_) holder_->SetString(kKeyDeviceId, id);
}
void CObsRecSrcADev::SetUseDeviceTiming(bool on) {
  if (holder_) holder_->SetBool(kKeyUseDeviceTiming, on);
}
void CObsRecSrcADev::SetVolume(float volume) {
  WithSource(holder_.get(), [volume](obs_source_t* s) { return obs_source_set_volume(s, volume), true; }, false);
}
void CObsRecSrcADev::SetMuted(bool muted) {
  WithSource(holder_.get(), [muted](obs_source_t* s) { return obs_source_set_muted(s, muted), true; }, false);
}
void CObsRecSrcADev::SetEnabled(bool enabled) {
  WithSource(holder_.get(), [enabled](obs_source_t* s) { return obs_source_set_enabled(s, enabled), true; }, false);
}
void CObsRecSrcADev::SetDefaultDevice() { SetDeviceId(kDefaultDeviceId); }
std::string CObsRecSrcADev::GetDeviceId() { return holder_ ? holder_->GetString(kKeyDeviceId) : ""; }
bool CObsRecSrcADev::GetUseDeviceTiming() { return holder_ && holder_->GetBool(kKeyUseDeviceTiming); }
float CObsRecSrcADev::GetVolume() { return WithSource(holder_.get(), obs_source_get_volume, 0.0f); }
bool CObsRecSrcADev::GetMuted() { return WithSource(holder_.get(), obs_source_muted, false); }
bool CObsRecSrcADev::GetEnabled() { return WithSource(holder_.get(), obs_source_enabled, false); }

std::map<std::string, std::string> CObsRecSrcADev::GetDeviceList() {
  return holder_ ? holder_->GetListString(kKeyDeviceId) : std::map<std::string, std::string>();
}

std::vector<std::pair<std::string, std::string>> CObsRecSrcADev::GetDeviceItems() {
  return holder_ ? holder_->GetListStringInOrder(kKeyDeviceId) : std::vector<std::pair<std::string, std::string>>();
}

IRecSrc* CObsRecSrcADev::CloneInto(CObsRecSrcADev* clone) {
  CopyAllSettings(holder_.get(), clone->holder_.get());
  clone->SetDeviceId(GetDeviceId());
  clone->SetUseDeviceTiming(GetUseDeviceTiming());
  clone->SetVolume(GetVolume());
  clone->SetMuted(GetMuted());
  clone->SetEnabled(GetEnabled());
  return clone;
}

CObsRecSrcADevIn::CObsRecSrcADevIn() : CObsRecSrcADev(kAudioInputCaptureId) {}
int CObsRecSrcADevIn::GetType() { return RecSrcADevIn; }
IRecSrc* CObsRecSrcADevIn::Clone() { return CloneInto(new CObsRecSrcADevIn()); }

CObsRecSrcADevOut::CObsRecSrcADevOut() : CObsRecSrcADev(kAudioOutputCaptureId) {}
int CObsRecSrcADevOut::GetType() { return RecSrcADevOut; }
IRecSrc* CObsRecSrcADevOut::Clone() { return CloneInto(new CObsRecSrcADevOut()); }

IRecSrc* CreateAudioInputSource() { return new CObsRecSrcADevIn(); }
IRecSrc* CreateAudioOutputSource() { return new CObsRecSrcADevOut(); }
