#include "platform/win32/shell/tray/registered_messages.h"

#include <cwctype>
#include <map>
#include <mutex>
#include <string>

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) return 0;
  static std::mutex mutex;
  static std::map<std::wstring, UINT> numbers;
  std::wstring key(name);
  for (wchar_t& c : key) c = static_cast<wchar_t>(std::towlower(c));
  std::lock_guard<std::mutex> lock(mutex);
  auto [it, added] = numbers.try_emplace(key, 0);
  if (added) it->second = 0xC000 + static_cast<UINT>(numbers.size() - 1);
  return it->second;
}
