#include "engine/sources/CObsRecSrcMonitor.h"

#include <cstdlib>

#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "platform/capture/capture_keys.h"
#include "platform/capture/obs_refs.h"
#include "platform/capture/source_settings_lock.h"

namespace {

// The button's key among (left, right); null for another button.
const char* ButtonKey(int button, const char* left, const char* right) {
  return button == 0 ? left : button == 1 ? right : nullptr;
}

// "<label>: <W>x<H> @ <X>,<Y>" -> W, H. False when the name lacks ":" or "x".
bool ParseMonitorSize(std::string name, int* width, int* height) {
  std::erase(name, ' ');
  const size_t colon = name.find(':');
  if (colon == std::string::npos) return false;
  name = name.substr(colon + 1);
  const size_t at = name.find('@');
  if (at != std::string::npos) name.erase(at);
  const size_t x = name.find('x');
  if (x == std::string::npos) return false;
  *width = std::atoi(name.substr(0, x).c_str());
  *height = std::atoi(name.substr(x + 1).c_str());
  return true;
}

}  // namespace

CObsRecSrcMonitor::CObsRecSrcMonitor() : CObsRecSrcBase(kMonitorCaptureId) {
  UpdateMonitorSize();
  SetScaleSize(width_, height_);
}

IRecSrc* CreateMonitorSource() { return new CObsRecSrcMonitor(); }

bool IsCompatibleCaptureAvailable() { return obs_is_source_configurable(kMonitorCompatibleCaptureId); }

int CObsRecSrcMonitor::GetType() { return RecSrcMonitor; }

std::pair<int, int> CObsRecSrcMonitor::GetSize() {
  return {sizeWidth_ >= 1 ? sizeWidth_ : width_, sizeHeight_ >= 1 ? sizeHeight_ : height_};
}

IRecSrc* CObsRecSrcMonitor::Clone() {
  auto* clone = static_cast<CObsRecSrcMonitor*>(CreateMonitorSource());
  CopyAllSettings(holder_.get(), clone->holder_.get());
  clone->width_ = width_;
  clone->height_ = height_;
  clone->sizeWidth_ = sizeWidth_;
  clone->sizeHeight_ = sizeHeight_;
  return clone;
}

void CObsRecSrcMonitor::SetCompatibleMode(bool on) {
  const std::string target = on ? kMonitorCompatibleCaptureId : kMonitorCaptureId;
  if (!IsCompatibleCaptureAvailable()) {
    if (holder_) holder_->SetBool(kKeyCompatibility, on);
    return;
  }
  if (holder_ && holder_->GetId() == target) return;
  IRecTask* owner = GetOwner();
  // The item is added again as a new one: keep where and how it was placed.
  SourceTransform placement;
  if (owner) {
    placement = owner->GetSourceTransform(GetName());
    owner->DetachSource(GetName(), false);
  }
  auto replacement = std::make_unique<VmObsSrc>(target);
  ObsSourceRef old(holder_ ? holder_->GetSource() : nullptr);
  ObsDataRef settings(old ? obs_source_get_settings(old.get()) : nullptr);
  ObsSourceRef fresh(replacement->GetSource());
  if (fresh && settings) UpdateObsSource(fresh.get(), settings.get());
  old.reset();
  holder_ = std::move(replacement);  // the old holder removes and releases its source
  UpdateMonitorSize();
  SetScaleSize(width_, height_);
  if (owner && owner->AddSource(this)) owner->SetSourceTransform(GetName(), placement);
}

void CObsRecSrcMonitor::SetMonitor(int index) {
  if (holder_) holder_->SetInt(kKeyMonitor, index);
  UpdateMonitorSize();
  SetScaleSize(width_, height_);
}

void CObsRecSrcMonitor::SetCaptureCursor(bool on) {
  if (holder_) holder_->SetBool(kKeyCaptureCursor, on);
}

void CObsRecSrcMonitor::SetClickAnimation(int button, bool on) {
  const char* key = ButtonKey(button, kKeyAnimateLeft, kKeyAnimateRight);
  if (key && holder_) holder_->SetBool(key, on);
}

void CObsRecSrcMonitor::SetClickColor(int button, int color) {
  const char* key = ButtonKey(button, kKeyAnimateColorLeft, kKeyAnimateColorRight);
  if (key && holder_) holder_->SetInt(key, color);
}

void CObsRecSrcMonitor::SetClickRadius(int button, int radius) {
  // One radius serves both buttons; -1 names both.
  if (button >= -1 && button <= 1 && holder_) holder_->SetInt(kKeyAnimateRadius, radius);
}

void CObsRecSrcMonitor::SetScaleSize(int width, int height) {
  if (holder_) {
    holder_->SetInt(kKeyScaleWidth, width);
    holder_->SetInt(kKeyScaleHeight, height);
  }
  sizeWidth_ = width_;
  sizeHeight_ = height_;
}

std::pair<int, int> CObsRecSrcMonitor::GetScaleSize() {
  if (!holder_) return {0, 0};
  return {holder_->GetInt(kKeyScaleWidth), holder_->GetInt(kKeyScaleHeight)};
}

bool CObsRecSrcMonitor::GetClickAnimation(int button) {
  const char* key = ButtonKey(button, kKeyAnimateLeft, kKeyAnimateRight);
  return key && holder_ && holder_->GetBool(key);
}

int CObsRecSrcMonitor::GetClickColor(int button) {
  const char* key = ButtonKey(button, kKeyAnimateColorLeft, kKeyAnimateColorRight);
  return key && holder_ ? holder_->GetInt(key) : 0;
}

int CObsRecSrcMonitor::GetClickRadius() { return holder_ ? holder_->GetInt(kKeyAnimateRadius) : 0; }

int CObsRecSrcMonitor::GetMonitor() { return holder_ ? holder_->GetInt(kKeyMonitor) : 0; }

bool CObsRecSrcMonitor::GetCaptureCursor() { return holder_ && holder_->GetBool(kKeyCaptureCursor); }

std::uint64_t CObsRecSrcMonitor::GetGrabCount() {
  if (!holder_) return 0;
  ObsSourceRef source(holder_->GetSource());
  calldata_t call;
  calldata_init(&call);
  proc_handler_call(obs_source_get_proc_handler(source.get()), kProcGrabCount, &call);
  const long long count = calldata_int(&call, kProcKeyCount);
  calldata_free(&call);
  return static_cast<std::uint64_t>(count);
}

std::map<std::string, int> CObsRecSrcMonitor::GetMonitorList() {
  return holder_ ? holder_->GetListInt(kKeyMonitor) : std::map<std::string, int>();
}

void CObsRecSrcMonitor::UpdateMonitorSize() {
  const std::map<std::string, int> list = GetMonitorList();
  const int index = GetMonitor();
  for (const auto& [name, value] : list) {
    int w = 0, h = 0;
    if (value == index && ParseMonitorSize(name, &w, &h)) {
      width_ = w;
      height_ = h;
    }
  }
}
