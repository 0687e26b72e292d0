#include "app/paths/app_file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/paths/app_folders.h"
#include "tests/app/paths/wide_path.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace {

namespace fs = std::filesystem;

std::string Content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(AppFileHelpers, SizeOfAFileAndZeroWhenMissing) {
  ScratchHome home;
  std::ofstream(home.Root() / "five.bin", std::ios::binary) << "12345";
  EXPECT_EQ(GetFileSizeOf(Wide(home.Root() / "five.bin")), 5u);
  EXPECT_EQ(GetFileSizeOf(Wide(home.Root() / "missing.bin")), 0u);
}

TEST(AppFileHelpers, MoveReplacesTheTargetAndKeepsTheSourceWhenTheCopyFails) {
  ScratchHome home;
  const fs::path source = home.Root() / "new.mp4";
  const fs::path target = home.Root() / "old.mp4";
  std::ofstream(source) << "new";
  std::ofstream(target) << "old and longer";
  EXPECT_TRUE(MoveFileReplacing(Wide(source), Wide(target)));
  EXPECT_FALSE(fs::exists(source));
  EXPECT_EQ(Content(target), "new");

  std::ofstream(source) << "precious";
  EXPECT_FALSE(MoveFileReplacing(Wide(source), Wide(home.Root() / "no-such-folder" / "x.mp4")));
  EXPECT_EQ(Content(source), "precious");
}

TEST(AppFileHelpers, DeleteFilesInFolderKeepsSubFolders) {
  ScratchHome home;
  const fs::path folder = home.Root() / "temp";
  fs::create_directories(folder / "sub");
  std::ofstream(folder / "a.png") << "a";
  std::ofstream(folder / ".hidden") << "h";
  std::ofstream(folder / "sub" / "b.png") << "b";
  DeleteFilesInFolder(Wide(folder) + L"/");
  EXPECT_FALSE(fs::exists(folder / "a.png"));
  EXPECT_FALSE(fs::exists(folder / ".hidden"));
  EXPECT_TRUE(fs::exists(folder / "sub" / "b.png"));
  DeleteFilesInFolder(Wide(home.Root() / "missing") + L"/");  // nothing to do, no failure
}

TEST(AppFileHelpers, DeleteWelcomeSoundTouchesOnlyThatFile) {
  ScratchHome home;
  EnsureAppFolders();
  const fs::path folder = home.DataHome() / "VelmarisKorbLy" / "watermark";
  std::ofstream(folder / "welcome.mp3") << "w";
  std::ofstream(folder / "logo.png") << "l";
  DeleteWelcomeSound();
  EXPECT_FALSE(fs::exists(folder / "welcome.mp3"));
  EXPECT_TRUE(fs::exists(folder / "logo.png"));
}

TEST(AppFileHelpers, WriteLogFileMakesTheLogFolderAndWritesTheBytes) {
  ScratchHome home;
  const std::string text("crash\0report\n", 13);
  ASSERT_TRUE(WriteLogFile(text));
  const fs::path logs = home.DataHome() / "VelmarisKorbLy" / "log";
  ASSERT_TRUE(fs::is_directory(logs));
  const fs::directory_entry entry = *fs::directory_iterator(logs);
  EXPECT_EQ(Content(entry.path()), text);
  EXPECT_TRUE(WriteLogFile(""));  // an empty log is still a new file
}
