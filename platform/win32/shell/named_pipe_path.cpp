#include "platform/win32/shell/named_pipe_path.h"

#include <sys/un.h>

#include <cstdlib>

#include "platform/win32/shell/native_text.h"

bool IsNamedPipeName(const std::wstring& name) { return name.starts_with(kPipeNamePrefix); }

std::optional<std::string> NamedPipeSocketPath(const std::wstring& name) {
  if (!IsNamedPipeName(name)) return std::nullopt;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return std::nullopt;
  std::wstring leaf = name.substr(std::wstring(kPipeNamePrefix).size());
  if (leaf.empty()) return std::nullopt;
  for (auto& c : leaf)
    if (c == L'/' || c == L'\\') c = L'_';
  std::string path = std::string(runtime) + "/" + NativeFromWide(leaf);
  if (path.size() >= sizeof(sockaddr_un::sun_path)) return std::nullopt;
  return path;
}
