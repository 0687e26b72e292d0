#include "platform/vendor/adv/module/BrowserOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <thread>

extern char** environ;

namespace {

constexpr char kOpener[] = "xdg-open";
constexpr auto kOpenerTimeLimit = std::chrono::seconds(30);
constexpr auto kOpenerPoll = std::chrono::milliseconds(10);

// The opener's exit status once it ended within the limit; -1 when it did not.
int WaitForOpener(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + kOpenerTimeLimit;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (ended < 0 || std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(kOpenerPoll);
  }
}

}  // namespace

bool IsBrowserAddress(const std::wstring& address) {
  const QUrl url(QString::fromStdWString(address), QUrl::StrictMode);
  const QString scheme = url.scheme();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

BrowserOpener::~BrowserOpener() { CollectLateOpeners(); }

bool BrowserOpener::Open(const std::wstring& address) {
  CollectLateOpeners();
  if (!IsBrowserAddress(address)) return false;
  std::string opener = kOpener;
  std::string argument = QString::fromStdWString(address).toStdString();
  char* argv[] = {opener.data(), argument.data(), nullptr};
  // The program ignores SIGPIPE; the opener starts with the default.
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  sigset_t defaults;
  ::sigemptyset(&defaults);
  ::sigaddset(&defaults, SIGPIPE);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, kOpener, nullptr, &attributes, argv, environ);
  ::posix_spawnattr_destroy(&attributes);
  if (spawned != 0) return false;
  const int status = WaitForOpener(pid);
  if (status < 0 && ::waitpid(pid, nullptr, WNOHANG) == 0) lateOpeners_.push_back(pid);
  return status == 0;
}

void BrowserOpener::CollectLateOpeners() {
  lateOpeners_.erase(std::remove_if(lateOpeners_.begin(), lateOpeners_.end(),
                                    [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                     lateOpeners_.end());
}
