#include "platform/vendor/updater/updater_request.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

bool IsWebAddress(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

bool ParsePid(const std::string& text, long& pid) {
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
  pid = std::stol(text);
  return pid > 0;
}

}  // namespace

bool ParseUpdaterRequest(const std::vector<std::string>& arguments, UpdaterRequest& request, std::string& reason) {
  std::map<std::string, std::string> pairs;
  for (const std::string& argument : arguments) {
    const size_t equals = argument.find('=');
    if (equals == std::string::npos) {
      reason = "not a key=value argument: " + argument;
      return false;
    }
    if (!pairs.emplace(argument.substr(0, equals), argument.substr(equals + 1)).second) {
      reason = "repeated key: " + argument.substr(0, equals);
      return false;
    }
  }
  for (const char* key : {"/appfile", "/oversea", "/ppid", "/urlbasemain", "/verinfo"}) {
    if (!pairs.count(key)) {
      reason = std::string("missing ") + key;
      return false;
    }
  }
  if (pairs.size() != 5) {
    reason = "unknown keys";
    return false;
  }
  request.appFile = pairs["/appfile"];
  request.oversea = pairs["/oversea"];
  request.base = pairs["/urlbasemain"];
  request.versionInfo = pairs["/verinfo"];
  if (!ParsePid(pairs["/ppid"], request.parentPid)) {
    reason = "not a process id: " + pairs["/ppid"];
    return false;
  }
  if (!IsWebAddress(request.base)) {
    reason = "not an http or https address: " + request.base;
    return false;
  }
  return true;
}
