#include "app/system/autostart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <filesystem>

#include "foundation/paths/path_folders.h"
#include "platform/win32/registry/autostart_entries.h"
#include "tests/platform/win32/folders/ScratchHome.h"

TEST(AutoStart, StoresTheQuotedExecutableAndRemovesIt) {
  ScratchHome home;
  EXPECT_FALSE(IsAutoStartEnabled());
  ASSERT_TRUE(SetAutoStart(true));
  EXPECT_TRUE(IsAutoStartEnabled());
  std::wstring executable;
  ASSERT_TRUE(GetModuleFilePath(executable));
  EXPECT_EQ(ReadAutostartCommand(L"Velmaris(联运版)").value_or(L""), L"\"" + executable + L"\"");
  EXPECT_TRUE(SetAutoStart(true));  // already on: nothing to change
  ASSERT_TRUE(SetAutoStart(false));
  EXPECT_FALSE(IsAutoStartEnabled());
  EXPECT_FALSE(std::filesystem::exists(AutostartEntryPath(L"Velmaris(联运版)")));
}

// People mask an entry with a link to /dev/null: what the link leads to is no file to replace.
TEST(AutoStart, AnEntryLinkedToADeviceOrAFifoIsLeftAsItIsAndReadsAsOff) {
  ScratchHome home;
  const std::filesystem::path entry = AutostartEntryPath(L"Velmaris(联运版)");
  const std::filesystem::path nodes = entry.parent_path().parent_path() / "nodes";
  std::filesystem::create_directories(entry.parent_path());
  std::filesystem::create_directories(nodes);
  const struct {
    const char* what;
    std::filesystem::path node;
    int (*make)(const char* path);
  } cases[] = {
      // The memory devices' null node, made here (the system's own must never be at stake).
      {"a character device", nodes / "null", [](const char* path) { return mknod(path, S_IFCHR | 0666, makedev(1, 3)); }},
      {"a FIFO", nodes / "fifo", [](const char* path) { return mkfifo(path, 0666); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.make(c.node.c_str()) != 0) {
      // Making a device node takes root's right to.
      EXPECT_EQ(errno, EPERM);
      continue;
    }
    std::filesystem::remove(entry);
    std::filesystem::create_symlink(c.node, entry);
    struct stat before {};
    ASSERT_EQ(stat(c.node.c_str(), &before), 0);

    EXPECT_FALSE(IsAutoStartEnabled());
    EXPECT_FALSE(SetAutoStart(true));
    EXPECT_FALSE(IsAutoStartEnabled());
    EXPECT_TRUE(SetAutoStart(false));

    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(entry)));
    EXPECT_EQ(std::filesystem::read_symlink(entry), c.node);
    struct stat after {};
    ASSERT_EQ(stat(c.node.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    for (const auto& file : std::filesystem::directory_iterator(nodes))
      EXPECT_TRUE(file.path() == cases[0].node || file.path() == cases[1].node) << file.path();
  }
}
