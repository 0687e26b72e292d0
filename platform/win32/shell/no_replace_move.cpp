#include "platform/win32/shell/no_replace_move.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace fs = std::filesystem;

int RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  return errno;
}

int CopyExclusive(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(from))) {
    if (!fs::create_directory(to, from, ec)) return ec ? ec.value() : EEXIST;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  } else if (fs::is_symlink(fs::symlink_status(from))) {
    fs::copy_symlink(from, to, ec);
  } else {
    fs::copy_file(from, to, fs::copy_options::none, ec);
  }
  return ec ? ec.value() : 0;
}

int MoveNoReplace(const fs::path& from, const fs::path& to) {
  int err = RenameNoReplace(from, to);
  if (err != EXDEV) return err;
  err = CopyExclusive(from, to);
  if (err) return err;
  std::error_code ec;
  fs::remove_all(from, ec);
  return ec ? ec.value() : 0;
}
