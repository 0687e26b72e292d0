#include "tests/app/controller/deactivation_hold.h"

#include <chrono>
#include <string>

namespace {

constexpr char kDeactivate[] = "deactivate";
// A fail-safe only: a test that never releases must not keep libobs's thread for ever.
constexpr std::chrono::seconds kLongestHold{120};

}  // namespace

DeactivationHold::DeactivationHold(IRecOutput* output) : output_(obs_get_output_by_name(output->GetName().c_str())) {
  if (output_) signal_handler_connect(obs_output_get_signal_handler(output_.get()), kDeactivate, OnDeactivate, this);
}

DeactivationHold::~DeactivationHold() {
  Release();
  if (output_) signal_handler_disconnect(obs_output_get_signal_handler(output_.get()), kDeactivate, OnDeactivate, this);
}

void DeactivationHold::Release() {
  {
    std::lock_guard lock(mutex_);
    release_ = true;
  }
  released_.notify_all();
}

bool DeactivationHold::HeldWhileActive() {
  std::lock_guard lock(mutex_);
  return holding_ && obs_output_active(output_.get());
}

void DeactivationHold::OnDeactivate(void* param, calldata_t*) {
  auto* self = static_cast<DeactivationHold*>(param);
  std::unique_lock lock(self->mutex_);
  self->holding_ = true;
  self->released_.wait_for(lock, kLongestHold, [self] { return self->release_; });
  self->holding_ = false;
}
