#include "app/system/disk_space.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <filesystem>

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
