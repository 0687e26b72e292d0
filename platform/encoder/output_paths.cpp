#include "platform/encoder/output_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace encoder {
namespace {

constexpr int kMaxAlternatives = 10000;

bool CreateExclusive(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

std::string SegmentPath(const std::string& dir, const std::string& name, int index, const std::string& ext) {
  std::string path = dir;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name + "_" + std::to_string(index);
  if (!ext.empty()) path += "." + ext;
  return path;
}

std::string ClaimFreePath(const std::string& wanted) {
  if (CreateExclusive(wanted)) return wanted;
  if (errno != EEXIST) return "";
  const auto slash = wanted.find_last_of('/');
  const auto dot = wanted.find_last_of('.');
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = hasExt ? wanted.substr(0, dot) : wanted;
  const std::string ext = hasExt ? wanted.substr(dot) : "";
  for (int k = 1; k <= kMaxAlternatives; ++k) {
    std::string candidate = stem + " (" + std::to_string(k) + ")" + ext;
    if (CreateExclusive(candidate)) return candidate;
    if (errno != EEXIST) return "";
  }
  errno = EEXIST;
  return "";
}

}  // namespace encoder
