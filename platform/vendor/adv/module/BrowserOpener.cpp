#include "platform/vendor/adv/module/BrowserOpener.h"

#include <spawn.h>

#include <QString>
#include <QUrl>
#include <chrono>

#include "platform/child/child_spawn.h"

extern char** environ;

namespace {

constexpr char kOpener[] = "xdg-open";
constexpr std::chrono::seconds kOpenerTimeLimit{30};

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
  KeepChildStatuses();
  ChildSpawnAttributes attributes;
  pid_t pid = 0;
  if (::posix_spawnp(&pid, kOpener, nullptr, attributes.get(), argv, environ) != 0) return false;
  ChildEnd started(pid);
  started.EndsWithin(kOpenerTimeLimit);
  const std::optional<ChildExit> exit = started.Reap(false);
  if (!exit) {
    lateOpeners_.push_back(std::move(started));
    return false;
  }
  return exit->Succeeded();
}

void BrowserOpener::CollectLateOpeners() {
  std::erase_if(lateOpeners_, [](ChildEnd& opener) { return opener.Reap(false).has_value(); });
}
