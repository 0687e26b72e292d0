#include "engine/sources/CObsRecSrcDShow.h"

#include <cstdlib>

#include "engine/sources/RecSrcType.h"
#include "platform/capture/capture_keys.h"

namespace {
constexpr int kResTypeCustom = 1;
}

CObsRecSrcDShow::CObsRecSrcDShow() : CObsRecSrcBase(kVideoDeviceCaptureId) {
  active_ = holder_ && holder_->GetBool(kKeyActive);
}

// Switches the device off; the holder then removes the libobs source, where the source of the
// device would otherwise stay, holding its device, until libobs shuts down.
CObsRecSrcDShow::~CObsRecSrcDShow() { SetActive(false); }

IRecSrc* CreateVideoDeviceSource() {
  auto* source = new CObsRecSrcDShow();
  source->SelectDefaultDevice();
  return source;
}

int CObsRecSrcDShow::GetType() { return RecSrcDShow; }

std::pair<int, int> CObsRecSrcDShow::GetSize() {
  const std::string text = GetResolution();
  if (text.empty()) return {0, 0};
  const size_t x = text.find('x');
  if (x == std::string::npos) return {0, 0};
  return {std::atoi(text.substr(0, x).c_str()), std::atoi(text.substr(x + 1).c_str())};
}

IRecSrc* CObsRecSrcDShow::Clone() {
  auto* clone = new CObsRecSrcDShow();
  clone->SetVideoDeviceId(GetVideoDeviceId());
  clone->SetResolution(GetResolution());
  clone->SetResType(GetResType());
  clone->SetActive(false);
  return clone;
}

void CObsRecSrcDShow::ReleaseObsSrc() { SetActive(false); }

void CObsRecSrcDShow::PressButton(const char* name) {
  ObsSourceRef source(holder_ ? holder_->GetSource() : nullptr);
  if (!source) return;
  ObsPropertiesRef props(obs_source_properties(source.get()));
  obs_property_t* button = obs_properties_get(props.get(), name);
  if (button) obs_property_button_clicked(button, source.get());
}

void CObsRecSrcDShow::SetActive(bool on) {
  if (holder_ && on != holder_->GetBool(kKeyActive)) PressButton(kButtonActivate);
  active_ = on;
}

void CObsRecSrcDShow::ShowVideoConfig() { PressButton(kButtonVideoConfig); }

void CObsRecSrcDShow::SetTransportImageData(int handle) {
  if (holder_) holder_->SetInt(kKeyTransportImageData, handle);
}
void CObsRecSrcDShow::SetVideoDeviceId(std::string id) {
  if (holder_) holder_->SetString(kKeyVideoDeviceId, id);
}
void CObsRecSrcDShow::SetResolution(std::string resolution) {
  if (holder_) holder_->SetString(kKeyResolution, resolution);
}
void CObsRecSrcDShow::SetResType(int type) {
  if (holder_) holder_->SetInt(kKeyResType, type);
}
void CObsRecSrcDShow::SetFrameInterval(int interval) {
  if (holder_) holder_->SetInt(kKeyFrameInterval, interval);
}
void CObsRecSrcDShow::SetDeactivateWhenNotShowing(bool on) {
  if (holder_) holder_->SetBool(kKeyDeactivateWhenNotShowing, on);
}

std::string CObsRecSrcDShow::GetVideoDeviceId() { return holder_ ? holder_->GetString(kKeyVideoDeviceId) : ""; }
std::string CObsRecSrcDShow::GetResolution() { return holder_ ? holder_->GetString(kKeyResolution) : ""; }
int CObsRecSrcDShow::GetFrameInterval() { return holder_ ? holder_->GetInt(kKeyFrameInterval) : 0; }
int CObsRecSrcDShow::GetResType() { return holder_ ? holder_->GetInt(kKeyResType) : 0; }
bool CObsRecSrcDShow::GetActive() { return holder_ && holder_->GetBool(kKeyActive); }
bool CObsRecSrcDShow::GetDeactivateWhenNotShowing() {
  return holder_ && holder_->GetBool(kKeyDeactivateWhenNotShowing);
}

std::map<std::string, std::string> CObsRecSrcDShow::GetVideoDeviceList() {
  return holder_ ? holder_->GetListString(kKeyVideoDeviceId) : std::map<std::string, std::string>();
}
std::map<std::string, std::string> CObsRecSrcDShow::GetResolutionList() {
  return holder_ ? holder_->GetListString(kKeyResolution) : std::map<std::string, std::string>();
}
std::map<std::string, int> CObsRecSrcDShow::GetFrameIntervalList() {
  return holder_ ? holder_->GetListInt(kKeyFrameInterval) : std::map<std::string, int>();
}
std::map<std::string, int> CObsRecSrcDShow::GetResTypeList() {
  return holder_ ? holder_->GetListInt(kKeyResType) : std::map<std::string, int>();
}

bool CObsRecSrcDShow::SelectDefaultDevice() {
  const auto devices = GetVideoDeviceList();
  if (devices.empty()) return false;
  SetVideoDeviceId(devices.begin()->second);
  const auto resolutions = GetResolutionList();
  if (resolutions.empty()) return false;
  SetResolution(resolutions.rbegin()->second);
  SetResType(kResTypeCustom);
  SetActive(false);
  return true;
}
