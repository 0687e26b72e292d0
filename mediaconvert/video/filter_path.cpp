#include "mediaconvert/video/filter_path.h"

std::string EscapeFilterPath(const std::string& path) {
  std::string escaped;
  escaped.reserve(path.size());
  for (const char c : path) {
    if (c == '\\' || c == ':' || c == '\'') escaped += '\\';
    escaped += c;
  }
  return escaped;
}
