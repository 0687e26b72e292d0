#include "engine/holders/VmObsSrc.h"

#include <atomic>

#include "platform/capture/source_settings_lock.h"

namespace {
// Sources are also made on the camera tasks' worker: two must never get the same number.
std::atomic<int> g_sourceRunningNumber{0};
}

VmObsSrc::VmObsSrc(const std::string& id) { Create(id); }

VmObsSrc::~VmObsSrc() {
  if (source_) obs_source_remove(source_.get());
  created_.reset();
  source_.reset();
}

void VmObsSrc::Create(const std::string& id) {
  const int n = g_sourceRunningNumber++;
  name_ = id + std::to_string(n);
  created_.reset(obs_source_create(id.c_str(), name_.c_str(), nullptr, nullptr));
  source_ = AddRef(created_.get());
  id_ = id;
}

void VmObsSrc::Remove() {
  if (source_) obs_source_remove(source_.get());
  created_.reset();
}

std::string VmObsSrc::GetId() const { return id_; }

std::string VmObsSrc::GetName() const { return name_; }

obs_source_t* VmObsSrc::GetSource() const { return AddRef(source_.get()).release(); }

std::pair<int, int> VmObsSrc::GetSize() const {
  if (!source_) return {0, 0};
  return {static_cast<int>(obs_source_get_width(source_.get())), static_cast<int>(obs_source_get_height(source_.get()))};
}

void VmObsSrc::ApplySettings(obs_data_t* data) const {
  ObsSourceRef source = AddRef(source_.get());
  if (source) UpdateObsSource(source.get(), data);
}

ObsDataRef VmObsSrc::Settings() const {
  ObsSourceRef source = AddRef(source_.get());
  return ObsDataRef(source ? obs_source_get_settings(source.get()) : nullptr);
}

ObsPropertiesRef VmObsSrc::Properties() const {
  ObsSourceRef source = AddRef(source_.get());
  return ObsPropertiesRef(source ? obs_source_properties(source.get()) : nullptr);
}

void VmObsSrc::SetUInt(const std::string& key, unsigned int value) {
  ObsDataRef d(obs_data_create());
  obs_data_set_int(d.get(), key.c_str(), static_cast<long long>(value));
  ApplySettings(d.get());
}

unsigned int VmObsSrc::GetUInt(const std::string& key) const {
  return static_cast<unsigned int>(obs_data_get_int(Settings().get(), key.c_str()));
}
