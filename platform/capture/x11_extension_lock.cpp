#include "platform/capture/x11_extension_lock.h"

std::mutex& X11ExtensionLock() {
  static std::mutex* lock = new std::mutex();  // lives as long as the process
  return *lock;
}
