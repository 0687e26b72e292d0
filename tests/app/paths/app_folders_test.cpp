#include "app/paths/app_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/app/paths/wide_path.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace fs = std::filesystem;

TEST(AppFolders, DataFolderAndItsSubFoldersLieInTheUserDataFolder) {
  ScratchHome home;
  const std::wstring data = Wide(home.DataHome() / "VelmarisKorbLy") + L"/";
  EXPECT_EQ(GetAppDataDir(), data);
  EXPECT_EQ(GetTempFolder(), data + L"temp/");
  EXPECT_EQ(GetWatermarkFolder(), data + L"watermark/");
  EXPECT_EQ(GetCookieFolder(), data + L"cookie/");
  EXPECT_EQ(GetLogFolder(), data + L"log/");
}

TEST(AppFolders, MissingUserDataFolderStillGivesAFolderUnderHome) {
  ScratchHome home;
  fs::remove_all(home.DataHome());
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(GetAppDataDir(), Wide(home.Root() / ".local" / "share" / "VelmarisKorbLy") + L"/");
  EnsureAppFolders();
  EXPECT_TRUE(fs::is_directory(home.DataHome() / "VelmarisKorbLy" / "temp"));
}

TEST(AppFolders, EnsureAppFoldersMakesAllButTheLogFolder) {
  ScratchHome home;
  const fs::path data = home.DataHome() / "VelmarisKorbLy";
  EnsureAppFolders();
  for (const char* name : {"temp", "watermark", "cookie"}) EXPECT_TRUE(fs::is_directory(data / name)) << name;
  EXPECT_FALSE(fs::exists(data / "log"));
  std::ofstream(data / "temp" / "keep.txt") << "x";
  EnsureAppFolders();  // a second start-up keeps what is there
  EXPECT_TRUE(fs::exists(data / "temp" / "keep.txt"));
}

TEST(AppFolders, CreateDirectoriesMakesADeepPath) {
  ScratchHome home;
  const fs::path deep = home.Root() / "out" / "录像 1" / "a" / "b";
  EXPECT_TRUE(CreateDirectories(Wide(deep)));
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_TRUE(CreateDirectories(Wide(deep) + L"/"));  // present already, with a trailing separator
  std::ofstream(home.Root() / "file") << "x";
  EXPECT_FALSE(CreateDirectories(Wide(home.Root() / "file" / "sub")));
}

TEST(AppFolders, VideosFolderFallsBackToHomeVideos) {
  ScratchHome home;
  EXPECT_EQ(GetMyVideosFolder(), Wide(home.Root() / "Videos") + L"/");
  fs::create_directories(home.Root() / "Filme");
  std::ofstream(home.ConfigHome() / "user-dirs.dirs") << "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n";
  EXPECT_EQ(GetMyVideosFolder(), Wide(home.Root() / "Filme") + L"/");
}

TEST(AppFolders, AppFolderIsTheExecutablesFolder) {
  const std::wstring folder = GetAppFolder();
  EXPECT_EQ(folder, Wide(fs::canonical("/proc/self/exe").parent_path()));
  EXPECT_FALSE(folder.ends_with(L"/"));
}
