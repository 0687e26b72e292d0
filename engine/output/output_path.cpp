#include "engine/output/output_path.h"

namespace {
constexpr char kSeparator = '/';
}

std::string JoinSegmentPath(const std::string& folder, const std::string& name, const std::string& extension) {
  std::string path = folder;
  if (path.empty() || path.back() != kSeparator) path += kSeparator;
  return path + name + "." + extension;
}

std::string FileExtension(const std::string& path) {
  const std::size_t lastSeparator = path.rfind(kSeparator);
  const std::size_t nameStart = lastSeparator == std::string::npos ? 0 : lastSeparator + 1;
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return "";
  return path.substr(dot + 1);
}
