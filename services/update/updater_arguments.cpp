#include "services/update/updater_arguments.h"

#include <map>

namespace {
constexpr wchar_t kNotOversea[] = L"0";
}  // namespace

std::vector<std::wstring> UpdaterArguments(const std::wstring& appFile, long pid, const std::wstring& base,
                                           const std::wstring& productText) {
  const std::map<std::wstring, std::wstring> pairs = {{kUpdaterAppFile, appFile},
                                                      {kUpdaterOversea, kNotOversea},
                                                      {kUpdaterParentPid, std::to_wstring(pid)},
                                                      {kUpdaterBase, base},
                                                      {kUpdaterVersionInfo, productText}};
  std::vector<std::wstring> arguments;
  for (const auto& [key, value] : pairs) arguments.push_back(key + L"=" + value);
  return arguments;
}
