#include "foundation/folders/CSysSpecialFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/win32/folders/shell_folders.h"
#include "platform/win32/shell/native_text.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace {

namespace fs = std::filesystem;

std::wstring Wide(const fs::path& path) { return WideFromNative(path.string()); }

}  // namespace

TEST(SpecialFolder, FoldersEndInOneSeparator) {
  ScratchHome home;
  fs::create_directories(home.Root() / "Eigene Videos");
  std::ofstream(home.ConfigHome() / "user-dirs.dirs") << "XDG_VIDEOS_DIR=\"$HOME/Eigene Videos/\"\n";
  const CSysSpecialFolder folders;
  EXPECT_EQ(folders.GetVideosFolder(), Wide(home.Root() / "Eigene Videos") + L"/");
  EXPECT_EQ(folders.GetCommonAppDataFolder(), Wide(home.DataHome()) + L"/");
  EXPECT_EQ(folders.GetFolderPath(CSIDL_COMMON_APPDATA) + L"VelmarisKorbLy",
            Wide(home.DataHome() / "VelmarisKorbLy"));
  EXPECT_EQ(folders.GetProfileFolder(), Wide(home.Root()) + L"/");
}

TEST(SpecialFolder, MissingFoldersAreEmpty) {
  ScratchHome home;
  const CSysSpecialFolder folders;
  EXPECT_EQ(folders.GetVideosFolder(), L"");  // no ~/Videos in the scratch home
  EXPECT_EQ(folders.GetMusicFolder(), L"");
  EXPECT_EQ(folders.GetFavoritesFolder(), L"");
  EXPECT_EQ(folders.GetWindowsFolder(), L"");
  EXPECT_EQ(folders.GetDownloadsFolder(), L"");
}

TEST(SpecialFolder, DownloadsComeWithoutSeparator) {
  ScratchHome home;
  fs::create_directories(home.Root() / "Downloads");
  EXPECT_EQ(CSysSpecialFolder().GetDownloadsFolder(), Wide(home.Root() / "Downloads"));
}
