// The installed program: the tree that `cmake --install` lays out (the program in its own folder,
// a link to it on the path, the desktop entry and the icons) starts from its link and ends cleanly.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"

namespace {

using namespace program_test;

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ProgramTest, TheInstalledTreeStartsFromItsLinkOnThePath) {
  const fs::path prefix = scratch_ / "prefix";
  ASSERT_EQ(Shell("cmake --install '" BUILD_DIR "' --prefix '" + prefix.string() + "' >/dev/null"), 0);
  const fs::path link = prefix / "bin" / "velmaris";
  ASSERT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_regular_file(prefix / "lib" / "velmaris" / "velmaris"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "lib" / "velmaris" / "catchhelper.so"));
  const fs::path share = prefix / "share";
  EXPECT_EQ(Shell("desktop-file-validate '" + (share / "applications" / "velmaris.desktop").string() + "'"), 0);
  EXPECT_TRUE(fs::exists(share / "icons/hicolor/scalable/apps/velmaris.svg"));
  for (const char* size : {"16x16", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"})
    EXPECT_TRUE(fs::exists(share / "icons/hicolor" / size / "apps/velmaris.png")) << size;

  Folders folders(scratch_ / "home", scratch_ / "runtime");
  const pid_t pid = StartTracked(folders, link.string());
  ASSERT_GT(pid, 0);
  ASSERT_NE(WaitForWindow(kTitle, kClass, kStartTimeoutMs), nullptr);
  EXPECT_EQ(FindWindowW(nullptr, L"提示"), nullptr) << "a box at start-up (the crash catcher missing?)";
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Ended(pid), 0);
  EXPECT_TRUE(fs::exists(folders.DataFolder() / "setting.ini"));
}

}  // namespace
