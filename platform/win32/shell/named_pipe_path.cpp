#include "platform/win32/shell/named_pipe_path.h"

#include <sys/un.h>

#include <cstdlib>

#include "platform/win32/shell/native_text.h"

bool IsNamedPipeName(const std::wstring& name) { return name.starts_with(kPipeNamePrefix); }

std::optional<std::string> RuntimeLeafPath(const std::wstring& name, const std::string& suffix,
                                           const std::string& fallbackFolder) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string folder = runtime && *runtime ? std::string(runtime) : fallbackFolder;
  if (folder.empty() || name.empty()) return std::nullopt;
  std::wstring leaf = name;
  for (auto& c : leaf)
    if (c == L'/' || c == L'\\') c = L'_';
  return folder + "/" + NativeFromWide(leaf) + suffix;
}

std::optional<std::string> NamedPipeSocketPath(const std::wstring& name) {
  if (!IsNamedPipeName(name)) return std::nullopt;
  auto path = RuntimeLeafPath(name.substr(std::wstring(kPipeNamePrefix).size()), "", "");
  if (path && path->size() >= sizeof(sockaddr_un::sun_path)) return std::nullopt;
  return path;
}
