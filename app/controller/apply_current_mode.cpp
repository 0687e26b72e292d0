#include "app/controller/apply_current_mode.h"

#include <utility>

#include "app/controller/CBllRecord.h"
#include "app/controller/IRecordViews.h"

namespace {

std::function<void(bool)>& Listener() {
  static std::function<void(bool)> listener;
  return listener;
}

}  // namespace

void ApplyCurrentMode(CBllRecord& record) {
  GetRecordViews()->ShowRecordState(record.modes.GetCurrentBuilder().get(), *record.GetSetting());
  if (const auto& listener = Listener()) listener(record.IsRecordingOrStarting() || record.IsFinishingFile());
}

void SetRecordingListener(std::function<void(bool busy)> listener) { Listener() = std::move(listener); }
