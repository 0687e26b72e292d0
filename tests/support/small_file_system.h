#pragma once
// A file system in memory of a few MiB mounted over a folder (made if missing) while it lives, for
// tests of a full disk. Mounting needs root.
#include <sys/mount.h>

#include <filesystem>
#include <string>

class SmallFileSystem {
 public:
  SmallFileSystem(const std::filesystem::path& path, int mebibytes) : path_(path.string()) {
    std::filesystem::create_directories(path_);
    const std::string size = "size=" + std::to_string(mebibytes) + "m";
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, size.c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};
