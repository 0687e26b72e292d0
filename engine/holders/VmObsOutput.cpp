#include "engine/holders/VmObsOutput.h"

namespace {
constexpr std::uint32_t kFirstMixer = 1;
int g_outputRunningNumber = 0;
}  // namespace

VmObsOutput::VmObsOutput(const std::string& id) { Create(id); }

VmObsOutput::~VmObsOutput() {
  DisconnectAll();
  output_.reset();
}

void VmObsOutput::Create(const std::string& id) {
  name_ = id + std::to_string(g_outputRunningNumber++);
  output_.reset(obs_output_create(id.c_str(), name_.c_str(), nullptr, nullptr));
}

void VmObsOutput::Remove() {}

void VmObsOutput::ConnectSignal(const std::string& signal, signal_callback_t callback, void* param) {
  signal_handler_t* handler = obs_output_get_signal_handler(output_.get());
  if (!handler) return;
  DisconnectSignal(signal);
  Connection& c = connections_[signal] = Connection{handler, signal, callback, param};
  signal_handler_connect_ref(handler, c.signal.c_str(), callback, param);
}

void VmObsOutput::DisconnectSignal(const std::string& signal) {
  auto it = connections_.find(signal);
  if (it == connections_.end()) return;
  const Connection& c = it->second;
  signal_handler_disconnect(c.handler, c.signal.c_str(), c.callback, c.param);
  connections_.erase(it);
}

void VmObsOutput::DisconnectAll() {
  for (const auto& [name, c] : connections_) signal_handler_disconnect(c.handler, c.signal.c_str(), c.callback, c.param);
  connections_.clear();
}

std::string VmObsOutput::GetName() const { return name_; }

obs_output_t* VmObsOutput::GetOutput() const { return AddRef(output_.get()).release(); }

std::pair<int, int> VmObsOutput::GetSize() const {
  if (!output_) return {0, 0};
  return {static_cast<int>(obs_output_get_width(output_.get())), static_cast<int>(obs_output_get_height(output_.get()))};
}

std::string VmObsOutput::GetLastError() const {
  const char* e = output_ ? obs_output_get_last_error(output_.get()) : nullptr;
  return e ? e : "";
}

void VmObsOutput::SetMixers() {
  if (output_) obs_output_set_mixers(output_.get(), kFirstMixer);
}

bool VmObsOutput::IsActive() const { return output_ && obs_output_active(output_.get()); }

bool VmObsOutput::IsPaused() const { return output_ && obs_output_paused(output_.get()); }

bool VmObsOutput::Start() { return output_ && obs_output_start(output_.get()); }

bool VmObsOutput::Stop(bool force) {
  if (!output_) return false;
  if (force)
    obs_output_force_stop(output_.get());
  else
    obs_output_stop(output_.get());
  return true;
}

bool VmObsOutput::Pause(bool pause) {
  if (!output_) return false;
  if (pause)
    obs_output_pause(output_.get(), true);
  else if (obs_output_paused(output_.get()))
    obs_output_pause(output_.get(), false);
  return obs_output_paused(output_.get());
}

std::uint64_t VmObsOutput::GetTotalBytes() const { return output_ ? obs_output_get_total_bytes(output_.get()) : 0; }

void VmObsOutput::ApplySettings(obs_data_t* data) const {
  ObsOutputRef output = AddRef(output_.get());
  if (output) obs_output_update(output.get(), data);
}

ObsDataRef VmObsOutput::Settings() const {
  ObsOutputRef output = AddRef(output_.get());
  return ObsDataRef(output ? obs_output_get_settings(output.get()) : nullptr);
}

ObsPropertiesRef VmObsOutput::Properties() const {
  ObsOutputRef output = AddRef(output_.get());
  return ObsPropertiesRef(output ? obs_output_properties(output.get()) : nullptr);
}
