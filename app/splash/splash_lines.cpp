#include "app/splash/splash_lines.h"

#include <cstdlib>

namespace {

constexpr char kProgress[] = "progress:";
constexpr char kState[] = "state:";
constexpr char kExit[] = "exit:";

bool StartsWith(const std::string& line, const char* prefix, std::string* rest) {
  const std::string p(prefix);
  if (line.compare(0, p.size(), p) != 0) return false;
  *rest = line.substr(p.size());
  return true;
}

}  // namespace

std::vector<SplashMessage> SplashLines::Feed(const char* bytes, size_t size) {
  pending_.append(bytes, size);
  std::vector<SplashMessage> messages;
  size_t end;
  while ((end = pending_.find('\n')) != std::string::npos) {
    const std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    std::string rest;
    if (StartsWith(line, kProgress, &rest)) messages.push_back({SplashMessage::kProgress, std::atoi(rest.c_str()), {}});
    else if (StartsWith(line, kState, &rest)) messages.push_back({SplashMessage::kState, 0, rest});
    else if (line == kExit) messages.push_back({SplashMessage::kExit, 0, {}});
  }
  return messages;
}
