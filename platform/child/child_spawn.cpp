#include "platform/child/child_spawn.h"

#include <signal.h>

ChildSpawnAttributes::ChildSpawnAttributes(short flags) {
  ::posix_spawnattr_init(&attributes_);
  ::posix_spawnattr_setflags(&attributes_, static_cast<short>(flags | POSIX_SPAWN_SETSIGDEF));
  sigset_t defaults;
  ::sigemptyset(&defaults);
  ::sigaddset(&defaults, SIGPIPE);
  ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
}

ChildSpawnAttributes::~ChildSpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }

void KeepChildStatuses() {
  struct sigaction current {};
  if (::sigaction(SIGCHLD, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) ::signal(SIGCHLD, SIG_DFL);
}
