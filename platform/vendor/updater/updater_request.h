#pragma once
// What the program asks of its updater: the five "key=value" arguments it is started with, read
// and checked. Stateless; any thread.
#include <string>
#include <vector>

struct UpdaterRequest {
  std::string appFile;
  std::string oversea;
  long parentPid = 0;
  std::string base;
  std::string versionInfo;
};

// False with a reason when a pair is missing, repeated or malformed, the pid is not a positive
// number, or the base is not an http or https address (nothing else is handed to the opener).
bool ParseUpdaterRequest(const std::vector<std::string>& arguments, UpdaterRequest& request, std::string& reason);
