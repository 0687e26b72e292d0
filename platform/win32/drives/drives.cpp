#include "platform/win32/drives/drives.h"

#include <mntent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/native_text.h"

namespace fs = std::filesystem;

namespace {

struct Mount {
  std::string dir;
  std::string type;
  std::string device;
};

bool IsStorage(const Mount& mount) {
  static const std::set<std::string> kPseudo = {
      "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs", "tracefs",
      "pstore", "bpf", "mqueue", "hugetlbfs", "configfs", "fusectl", "binfmt_misc", "autofs",
      "efivarfs", "rpc_pipefs", "nsfs", "ramfs", "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal"};
  if (kPseudo.count(mount.type)) return false;
  // /dev and /run hold no files of the user's; /run/media holds removable media mounts.
  if (mount.dir == "/dev" || mount.dir.starts_with("/dev/") || mount.dir == "/proc" || mount.dir.starts_with("/sys"))
    return false;
  if ((mount.dir == "/run" || mount.dir.starts_with("/run/")) && !mount.dir.starts_with("/run/media/")) return false;
  return true;
}

std::vector<Mount> ReadMounts() {
  std::vector<Mount> mounts;
  FILE* table = ::setmntent("/proc/self/mounts", "r");
  if (!table) return mounts;
  mntent entry{};
  char buffer[4096];
  while (::getmntent_r(table, &entry, buffer, sizeof(buffer))) {
    Mount mount{entry.mnt_dir, entry.mnt_type, entry.mnt_fsname};
    if (!IsStorage(mount)) continue;
    // A later mount on the same point hides the earlier one.
    std::erase_if(mounts, [&](const Mount& m) { return m.dir == mount.dir; });
    mounts.push_back(mount);
  }
  ::endmntent(table);
  return mounts;
}

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

bool IsRemovableDevice(const std::string& dir) {
  struct stat st{};
  if (::stat(dir.c_str(), &st) != 0) return false;
  // The whole disk's "removable" flag, reached from the partition's block-device entry.
  const std::string sys = "/sys/dev/block/" + std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev));
  for (const char* candidate : {"/removable", "/../removable"}) {
    std::ifstream flag(sys + candidate);
    int value = 0;
    if (flag >> value) return value == 1;
  }
  return false;
}

UINT TypeOf(const Mount& mount) {
  static const std::set<std::string> kRemote = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs",
                                                "9p", "afs", "ceph", "glusterfs", "davfs", "fuse.rclone"};
  if (kRemote.count(mount.type)) return DRIVE_REMOTE;
  if (mount.type == "tmpfs") return DRIVE_RAMDISK;
  if (mount.type == "iso9660" || mount.type == "udf") return DRIVE_CDROM;
  if (IsRemovableDevice(mount.dir)) return DRIVE_REMOVABLE;
  return DRIVE_FIXED;
}

}  // namespace

DWORD GetLogicalDriveStringsW(DWORD size, LPWSTR buffer) {
  std::wstring list;
  for (const auto& mount : ReadMounts()) {
    list += WideFromNative(WithSlash(mount.dir));
    list += L'\0';
  }
  if (!buffer || size <= list.size()) return static_cast<DWORD>(list.size() + 1);
  std::wmemcpy(buffer, list.data(), list.size());
  buffer[list.size()] = 0;
  return static_cast<DWORD>(list.size());
}

UINT GetDriveTypeW(LPCWSTR root) {
  if (!root) return DRIVE_NO_ROOT_DIR;
  std::string dir = NativeFromWide(root);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  for (const auto& mount : ReadMounts())
    if (mount.dir == dir) return TypeOf(mount);
  return DRIVE_NO_ROOT_DIR;
}

BOOL GetDiskFreeSpaceExW(LPCWSTR path, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                         ULARGE_INTEGER* totalFree) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::error_code ec;
  fs::path where = fs::absolute(fs::path(NativeFromWide(path)), ec).lexically_normal();
  if (ec) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  struct statvfs info{};
  while (::statvfs(where.c_str(), &info) != 0) {
    if (errno != ENOENT || where == where.root_path()) return FailWithErrno();
    where = where.parent_path();
  }
  const ULONGLONG unit = info.f_frsize ? info.f_frsize : info.f_bsize;
  if (freeToCaller) freeToCaller->QuadPart = info.f_bavail * unit;
  if (total) total->QuadPart = info.f_blocks * unit;
  if (totalFree) totalFree->QuadPart = info.f_bfree * unit;
  return TRUE;
}
