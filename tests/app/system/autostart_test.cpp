#include "app/system/autostart.h"

#include <gtest/gtest.h>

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
