#pragma once
// Where a named pipe lives: "\\.\pipe\NAME" is the Unix domain socket NAME in the user's private
// runtime folder ($XDG_RUNTIME_DIR, mode 0700), so only the user's own processes can reach it.
#include <optional>
#include <string>

inline constexpr wchar_t kPipeNamePrefix[] = L"\\\\.\\pipe\\";

bool IsNamedPipeName(const std::wstring& name);
// The file NAME + suffix in the user's runtime folder, or in fallbackFolder when that is not set;
// '/' and '\\' in the name become '_', so the name stays one file of that folder. Empty when the
// name is empty or there is no folder.
std::optional<std::string> RuntimeLeafPath(const std::wstring& name, const std::string& suffix,
                                           const std::string& fallbackFolder);
// Empty when the name is no pipe name or the runtime folder is not set.
std::optional<std::string> NamedPipeSocketPath(const std::wstring& name);
