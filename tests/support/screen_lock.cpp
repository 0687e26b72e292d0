#include "tests/support/screen_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace {

struct ProcessHold {
  std::mutex mutex;
  int fd = -1;
  int holders = 0;
};

ProcessHold& Hold() {
  static ProcessHold hold;
  return hold;
}

}  // namespace

std::string ScreenLockPath() {
  const char* display = std::getenv("DISPLAY");
  return std::string("/tmp/velmaris-test-screen") + (display ? display : "") + ".lock";
}

ScreenLock::ScreenLock() {
  ProcessHold& hold = Hold();
  std::lock_guard<std::mutex> guard(hold.mutex);
  if (hold.holders++ > 0) return;
  hold.fd = open(ScreenLockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (hold.fd >= 0) flock(hold.fd, LOCK_EX);
}

ScreenLock::~ScreenLock() {
  ProcessHold& hold = Hold();
  std::lock_guard<std::mutex> guard(hold.mutex);
  if (--hold.holders > 0 || hold.fd < 0) return;
  close(hold.fd);  // releases the lock
  hold.fd = -1;
}
