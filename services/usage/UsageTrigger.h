#pragma once
// Where the user met the feature a page is about: the process-wide texts "function_module"
// ("other" at first) and "trigger_position" ("title" at first).
//
// Threading: any thread.
#include <map>
#include <mutex>
#include <string>

class UsageTrigger {
 public:
  static UsageTrigger& Instance();

  std::wstring Get(const std::wstring& key) const;
  void Set(const std::wstring& key, const std::wstring& value);

 private:
  UsageTrigger();

  mutable std::mutex mutex_;
  std::map<std::wstring, std::wstring> texts_;
};
