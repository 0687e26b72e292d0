// The updater started by the program when a newer version exists. Packages of the system's package
// manager bring new versions here: this program downloads, replaces and runs nothing. It checks
// what it was given, waits (up to a minute) for the program to end, then opens the maker's page
// with the desktop's opener so the user learns of the release.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/vendor/updater/updater_request.h"

extern char** environ;

namespace {

constexpr int kParentWaitMs = 60 * 1000;
constexpr int kPollStepMs = 100;
constexpr int kBadRequest = 2;
constexpr int kOpenerFailed = 3;

void WaitForExit(long pid) {
  const int handle = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
  if (handle >= 0) {
    pollfd entry{handle, POLLIN, 0};
    poll(&entry, 1, kParentWaitMs);
    close(handle);
    return;
  }
  // Without process handles: ask until it is gone.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kParentWaitMs);
  while (kill(static_cast<pid_t>(pid), 0) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollStepMs));
}

int Open(const std::string& url) {
  std::string opener = "xdg-open";
  std::string target = url;
  char* argv[] = {opener.data(), target.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, opener.c_str(), nullptr, nullptr, argv, environ) != 0) return kOpenerFailed;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : kOpenerFailed;
}

}  // namespace

int main(int argc, char** argv) {
  UpdaterRequest request;
  std::string reason;
  if (!ParseUpdaterRequest(std::vector<std::string>(argv + 1, argv + argc), request, reason)) {
    std::fprintf(stderr, "RiDu: %s\n", reason.c_str());
    return kBadRequest;
  }
  WaitForExit(request.parentPid);
  return Open(request.base);
}
