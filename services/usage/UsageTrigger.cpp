#include "services/usage/UsageTrigger.h"

UsageTrigger& UsageTrigger::Instance() {
  static UsageTrigger trigger;
  return trigger;
}

UsageTrigger::UsageTrigger() : texts_{{L"function_module", L"other"}, {L"trigger_position", L"title"}} {}

std::wstring UsageTrigger::Get(const std::wstring& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = texts_.find(key);
  return found == texts_.end() ? std::wstring() : found->second;
}

void UsageTrigger::Set(const std::wstring& key, const std::wstring& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  texts_[key] = value;
}
