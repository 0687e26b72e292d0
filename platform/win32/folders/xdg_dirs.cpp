#include "platform/win32/folders/xdg_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "platform/win32/profile/atomic_file.h"

namespace {

constexpr std::string_view kUserDirsFile = "user-dirs.dirs";
constexpr std::string_view kHomeReference = "$HOME";

std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value || value[0] != '/') return std::nullopt;
  return std::filesystem::path(value);
}

// One value of user-dirs.dirs: XDG_<NAME>_DIR="$HOME/Folder" or an absolute path in quotes.
std::optional<std::filesystem::path> FromUserDirsFile(const std::string& variable) {
  const auto text = ReadWholeFile(XdgConfigHome() / kUserDirsFile);
  if (!text) return std::nullopt;
  std::istringstream lines(*text);
  std::string line;
  const std::string prefix = variable + "=";
  while (std::getline(lines, line)) {
    if (!line.starts_with(prefix)) continue;
    std::string value = line.substr(prefix.size());
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    value = value.substr(1, value.size() - 2);
    std::string unescaped;
    for (size_t i = 0; i < value.size(); ++i) {
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      unescaped.push_back(value[i]);
    }
    if (unescaped.starts_with(kHomeReference)) {
      std::string rest = unescaped.substr(kHomeReference.size());
      while (rest.starts_with('/')) rest.erase(0, 1);
      return rest.empty() ? UserHomeFolder() : UserHomeFolder() / rest;
    }
    if (unescaped.starts_with('/')) return std::filesystem::path(unescaped);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path UserHomeFolder() {
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0') return home;
  std::string buffer(16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    return found->pw_dir;
  }
  return "/";
}

std::filesystem::path XdgConfigHome() {
  return AbsoluteFromEnvironment("XDG_CONFIG_HOME").value_or(UserHomeFolder() / ".config");
}

std::filesystem::path XdgDataHome() {
  return AbsoluteFromEnvironment("XDG_DATA_HOME").value_or(UserHomeFolder() / ".local" / "share");
}

std::filesystem::path XdgUserDir(std::string_view name, std::string_view fallback) {
  const std::string variable = "XDG_" + std::string(name) + "_DIR";
  if (auto fromFile = FromUserDirsFile(variable)) return *fromFile;
  if (auto fromEnvironment = AbsoluteFromEnvironment(variable.c_str())) return *fromEnvironment;
  return UserHomeFolder() / fallback;
}
