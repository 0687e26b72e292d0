#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/drives/CDriveInfo.h"
#include "foundation/drives/disk_space.h"
#include "tests/platform/win32/shell/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kMountBytes = 8ULL << 20;

// An 8 MiB tmpfs mounted in a fresh folder for each test and unmounted afterwards.
class SmallTmpfs : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.path();
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=8m") == 0;
    if (!mounted_) GTEST_SKIP() << "mounting a tmpfs needs root";
  }
  void TearDown() override {
    if (mounted_) ::umount(dir_.c_str());
  }
  void Fill(const char* name, std::size_t bytes) {
    std::ofstream out(dir_ / name, std::ios::binary);
    out << std::string(bytes, 'x');
  }
  std::wstring wide(const char* leaf = "") const { return (leaf[0] ? dir_ / leaf : dir_).wstring(); }

  TempFolder folder_;
  fs::path dir_;
  bool mounted_ = false;
};

// `df` in bytes: {available, size}.
std::pair<std::uint64_t, std::uint64_t> DfBytes(const fs::path& path) {
  const std::string command = "df -B1 --output=avail,size '" + path.string() + "' | tail -n 1";
  FILE* pipe = ::popen(command.c_str(), "r");
  char line[256] = {};
  if (pipe) {
    if (!std::fgets(line, sizeof(line), pipe)) line[0] = 0;
    ::pclose(pipe);
  }
  std::istringstream in(line);
  std::uint64_t avail = 0, size = 0;
  in >> avail >> size;
  return {avail, size};
}

}  // namespace

TEST_F(SmallTmpfs, FreeSpaceMatchesDf) {
  Fill("used.bin", 3 << 20);
  const auto [dfAvail, dfSize] = DfBytes(dir_);
  ASSERT_EQ(dfSize, kMountBytes);
  CDriveInfo drives;
  // Paths here carry no drive letter; they must still be measured.
  EXPECT_EQ(drives.GetFreeSpace(wide()), dfAvail);
  EXPECT_EQ(drives.GetFreeSpace(wide("used.bin")), dfAvail);
  EXPECT_EQ(drives.GetFreeSpace(wide("not/yet/made")), dfAvail);
  EXPECT_LT(dfAvail, kMountBytes - (3 << 20) + 1);

  std::uint64_t avail = 0, total = 0;
  std::wstring error;
  ASSERT_TRUE(GetDiskSpace(wide("used.bin"), avail, total, error)) << error.size();
  EXPECT_EQ(avail, dfAvail);
  EXPECT_EQ(total, dfSize);
  EXPECT_TRUE(error.empty());
  float ratio = 0;
  ASSERT_TRUE(GetDiskFreeRatio(wide(), ratio, error));
  EXPECT_NEAR(ratio, static_cast<double>(dfAvail) / static_cast<double>(dfSize), 1e-6);
  EXPECT_TRUE(HasFreeSpace(wide(), 0));
  EXPECT_TRUE(HasFreeSpace(wide(), dfAvail));
  EXPECT_FALSE(HasFreeSpace(wide(), dfAvail + 1));
}

TEST_F(SmallTmpfs, AFullDiskMeasuresBelowTheLimit) {
  Fill("big.bin", 7 << 20);
  CDriveInfo drives;
  EXPECT_LT(drives.GetFreeSpace(wide()), 2ULL << 20);
  EXPECT_GT(CDriveInfo().GetFreeSpace(L"/"), 0u);
}

TEST_F(SmallTmpfs, MountIsListedAsRamDisk) {
  CDriveInfo drives;
  const std::wstring root = wide() + L"/";
  constexpr int kRamDisk = 6;
  const auto& all = drives.GetDrives(CDriveInfo::kAllDrives);
  EXPECT_NE(std::find(all.begin(), all.end(), root), all.end());
  const auto& ram = drives.GetDrives(kRamDisk);
  EXPECT_NE(std::find(ram.begin(), ram.end(), root), ram.end());
  EXPECT_TRUE(drives.GetDrives(12345).empty());
  // The 8 MiB disk is never the one with the most room among the RAM disks plus "/".
  EXPECT_FALSE(drives.GetMostFreeDrive(CDriveInfo::kAllDrives).empty());
  EXPECT_EQ(GetBestDrive(false, kRamDisk) == root, false);
  wchar_t buffer[4096] = {};
  EXPECT_EQ(GetDriveStringsAsUser(4096, buffer), 0u);
  EXPECT_NE(buffer[0], 0);
  wchar_t tiny[2] = {};
  EXPECT_NE(GetDriveStringsAsUser(2, tiny), 0u);
}

TEST(Drives, AMountWithALongRootIsListedWithTheOthers) {
  // Mount points are paths, and a machine's list of them easily outgrows the 260 characters a
  // list of drive letters fits in (a few container or package mounts do it).
  TempFolder folder;
  const fs::path dir = folder.path() / std::string(240, 'd');
  fs::create_directory(dir);
  if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  struct Unmount {
    fs::path dir;
    ~Unmount() { ::umount(dir.c_str()); }
  } unmount{dir};
  CDriveInfo drives;
  const auto& all = drives.GetDrives(CDriveInfo::kAllDrives);
  EXPECT_NE(std::find(all.begin(), all.end(), dir.wstring() + L"/"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), L"/"), all.end());
  EXPECT_FALSE(drives.GetMostFreeDrive(CDriveInfo::kAllDrives).empty());
}

TEST(DiskSpace, RejectsPathsThatNameNoFileSystem) {
  std::uint64_t avail = 1, total = 1;
  std::wstring error;
  EXPECT_FALSE(GetDiskSpace(L"x", avail, total, error));
  EXPECT_EQ(avail, 0u);
  EXPECT_EQ(error, L"Err:GetDiskSpace,路径非法,x");
  EXPECT_FALSE(GetDiskSpace(L"", avail, total, error));
  EXPECT_TRUE(GetDiskSpace(L"\\\\?\\/tmp", avail, total, error));
  EXPECT_GT(total, 0u);
  EXPECT_EQ(CDriveInfo().GetFreeSpace(L""), 0u);
  // A path through a file names no folder: measuring fails with the system's error code.
  EXPECT_FALSE(GetDiskSpace(L"/proc/self/exe/x", avail, total, error));
  EXPECT_EQ(error.rfind(L"Err:GetDiskSpace,无法获取磁盘容量,/proc/self/exe/x,", 0), 0u) << error.size();
  EXPECT_EQ(CDriveInfo().GetFreeSpace(L"/proc/self/exe/x"), 0u);
}
