#include "platform/win32/registry/os_release.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <sstream>

#include "platform/win32/profile/atomic_file.h"

namespace {

constexpr const char* kOsReleaseFiles[] = {"/etc/os-release", "/usr/lib/os-release"};

std::string Unquote(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    out.push_back(value[i]);
  }
  return out;
}

// Reads the leading number of text at pos and moves pos past it.
unsigned TakeNumber(const std::string& text, size_t& pos) {
  unsigned value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + static_cast<unsigned>(text[pos++] - '0');
  }
  return value;
}

}  // namespace

KernelVersion RunningKernelVersion() {
  KernelVersion version;
  utsname names{};
  if (uname(&names) != 0) return version;
  const std::string release = names.release;
  size_t pos = 0;
  unsigned* parts[] = {&version.major, &version.minor, &version.patch};
  for (unsigned* part : parts) {
    *part = TakeNumber(release, pos);
    if (pos >= release.size() || release[pos] != '.') break;
    ++pos;
  }
  if (const size_t dash = release.find('-'); dash != std::string::npos) {
    pos = dash + 1;
    version.revision = TakeNumber(release, pos);
  }
  return version;
}

std::string MachineName() {
  utsname names{};
  return uname(&names) == 0 ? names.machine : "";
}

std::string OsReleaseField(const std::string& field) {
  for (const char* file : kOsReleaseFiles) {
    const auto text = ReadWholeFile(file);
    if (!text) continue;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.starts_with(field + "=")) return Unquote(line.substr(field.size() + 1));
    }
    return "";
  }
  return "";
}
