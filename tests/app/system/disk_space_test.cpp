#include "app/system/disk_space.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win32/shell/native_text.h"

TEST(DiskSpace, CountsAllFreeBytesAndZeroForAnEmptyPath) {
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  struct statvfs info{};
  ASSERT_EQ(statvfs(temp.c_str(), &info), 0);
  const std::uint64_t expected = static_cast<std::uint64_t>(info.f_bfree) * info.f_frsize;
  const std::uint64_t measured = GetDiskFreeBytes(WideFromNative(temp.string()));
  // Other programs write meanwhile: allow a wide margin, the point is the count (free, not
  // free to the caller) and its unit.
  EXPECT_NEAR(static_cast<double>(measured), static_cast<double>(expected), 512.0 * 1024 * 1024);
  // An output folder about to be made is measured where it will be made.
  EXPECT_NEAR(static_cast<double>(GetDiskFreeBytes(WideFromNative(temp.string()) + L"/not-made-yet/sub")),
              static_cast<double>(measured), 512.0 * 1024 * 1024);
  EXPECT_EQ(GetDiskFreeBytes(L""), 0u);
}

TEST(DiskSpace, AFailedMeasureIsToldApartFromAFullDisk) {
  EXPECT_FALSE(QueryDiskFreeBytes(L"").has_value());
  // A path through a file names no folder at all.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("velmaris-disk-space-" + std::to_string(::getpid()));
  { std::ofstream(file) << "x"; }
  EXPECT_FALSE(QueryDiskFreeBytes(WideFromNative((file / "sub").string())).has_value());
  EXPECT_EQ(GetDiskFreeBytes(WideFromNative((file / "sub").string())), 0u);
  std::filesystem::remove(file);
  EXPECT_TRUE(QueryDiskFreeBytes(WideFromNative(std::filesystem::temp_directory_path().string())).has_value());
}
