#include "foundation/system/run_at_startup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/win32/profile/atomic_file.h"
#include "platform/win32/registry/autostart_entries.h"
#include "platform/win32/shell/native_text.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace {

constexpr wchar_t kName[] = L"Velmaris(联运版)";

// An executable in a folder whose name has a blank, written unquoted as the Run value holds it.
std::wstring MakeCommand(const ScratchHome& home) {
  const std::filesystem::path program = home.Root() / "Velmaris Korb" / "velmaris";
  std::filesystem::create_directories(program.parent_path());
  std::ofstream(program) << "#!/bin/sh\n";
  return WideFromNative(program.string());
}

bool Valid(const std::filesystem::path& entry) {
  return std::system(("desktop-file-validate '" + entry.string() + "' >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

TEST(RunAtStartup, WritesAndRemovesAValidAutostartEntry) {
  ScratchHome home;
  const std::wstring command = MakeCommand(home);
  EXPECT_FALSE(IsRunAtStartup(kName));
  ASSERT_TRUE(SetRunAtStartup(true, kName, command));
  EXPECT_TRUE(IsRunAtStartup(kName));
  const std::filesystem::path entry = AutostartEntryPath(kName);
  ASSERT_TRUE(std::filesystem::exists(entry));
  EXPECT_TRUE(Valid(entry));
  const std::string text = ReadWholeFile(entry).value_or("");
  EXPECT_NE(text.find("\nExec=\"" + NativeFromWide(command) + "\"\n"), std::string::npos) << text;

  ASSERT_TRUE(SetRunAtStartup(false, kName, L""));
  EXPECT_FALSE(IsRunAtStartup(kName));
  EXPECT_FALSE(std::filesystem::exists(entry));
  EXPECT_TRUE(SetRunAtStartup(false, kName, L""));  // nothing left to remove is success
}

TEST(RunAtStartup, FailedWriteIsReportedAsFailure) {
  ScratchHome home;
  std::ofstream(home.ConfigHome() / "autostart") << "a file where the folder belongs";
  EXPECT_FALSE(SetRunAtStartup(true, kName, L"/usr/bin/velmaris"));
  EXPECT_FALSE(IsRunAtStartup(kName));
  EXPECT_FALSE(SetRunAtStartup(true, L"", L"/usr/bin/velmaris"));
}

TEST(RunAtStartup, ValuesTooLongForTheBufferCountAsAbsent) {
  ScratchHome home;
  const std::wstring longCommand = L"/opt/" + std::wstring(kRunValueChars, L'x');
  ASSERT_TRUE(SetRunAtStartup(true, kName, longCommand));
  EXPECT_FALSE(IsRunAtStartup(kName));
}
