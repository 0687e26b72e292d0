#include "tests/app/controller/read_only_mount.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

ReadOnlyMount::ReadOnlyMount(fs::path folder) : folder_(std::move(folder)), perms_(fs::status(folder_).permissions()) {
  constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(folder_, kWrite, fs::perm_options::remove);
  if (CanWrite() && unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
      mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) == 0) {
    mounted_ = true;
    mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
  }
  readOnly_ = !CanWrite();
}

ReadOnlyMount::~ReadOnlyMount() {
  if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  fs::permissions(folder_, perms_);
}

bool ReadOnlyMount::CanWrite() const {
  const fs::path probe = folder_ / ".write-probe";
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}
