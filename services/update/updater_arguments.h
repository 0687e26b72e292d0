#pragma once
// The updater program beside ours and the arguments it is started with: one "key=value" argument
// per pair, in key order, each value exactly as given (arguments travel as a list, so no value can
// split into two or swallow the next). Stateless; any thread.
#include <string>
#include <vector>

inline constexpr wchar_t kUpdaterProgram[] = L"RiDu";

inline constexpr wchar_t kUpdaterAppFile[] = L"/appfile";
inline constexpr wchar_t kUpdaterOversea[] = L"/oversea";
inline constexpr wchar_t kUpdaterParentPid[] = L"/ppid";
inline constexpr wchar_t kUpdaterBase[] = L"/urlbasemain";
inline constexpr wchar_t kUpdaterVersionInfo[] = L"/verinfo";

std::vector<std::wstring> UpdaterArguments(const std::wstring& appFile, long pid, const std::wstring& base,
                                           const std::wstring& productText);
