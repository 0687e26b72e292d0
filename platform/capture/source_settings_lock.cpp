#include "platform/capture/source_settings_lock.h"

std::recursive_mutex& SourceSettingsLock() {
  static std::recursive_mutex lock;
  return lock;
}

void UpdateObsSource(obs_source_t* source, obs_data_t* settings) {
  std::lock_guard<std::recursive_mutex> lock(SourceSettingsLock());
  obs_source_update(source, settings);
}
