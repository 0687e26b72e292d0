#include "platform/win32/folders/shell_folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/win32/folders/data_folder.h"
#include "platform/win32/shell/native_text.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace {

namespace fs = std::filesystem;

std::wstring Wide(const fs::path& path) { return WideFromNative(path.string()); }

std::optional<std::wstring> SpecialFolder(int csidl, BOOL create = FALSE) {
  wchar_t buffer[kShellPathChars] = {};
  if (!SHGetSpecialFolderPathW(nullptr, buffer, csidl, create)) return std::nullopt;
  return std::wstring(buffer);
}

void WriteUserDirs(const ScratchHome& home, const std::string& text) {
  std::ofstream(home.ConfigHome() / "user-dirs.dirs") << text;
}

}  // namespace

TEST(ShellFolders, UserDirectoriesFollowUserDirsFile) {
  ScratchHome home;
  fs::create_directories(home.Root() / "Filme");
  fs::create_directories(home.Root() / "elsewhere" / "Bilder mit Leerzeichen");
  WriteUserDirs(home, "# written by xdg-user-dirs-update\n"
                      "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n"
                      "XDG_PICTURES_DIR=\"" + (home.Root() / "elsewhere" / "Bilder mit Leerzeichen").string() + "\"\n"
                      "XDG_MUSIC_DIR=\"$HOME/Musik\"\n");
  EXPECT_EQ(SpecialFolder(CSIDL_MYVIDEO), Wide(home.Root() / "Filme"));
  EXPECT_EQ(SpecialFolder(CSIDL_MYPICTURES), Wide(home.Root() / "elsewhere" / "Bilder mit Leerzeichen"));
  // Named but not there: the shell reports no folder unless asked to create it.
  EXPECT_EQ(SpecialFolder(CSIDL_MYMUSIC), std::nullopt);
  EXPECT_EQ(SpecialFolder(CSIDL_MYMUSIC, TRUE), Wide(home.Root() / "Musik"));
  EXPECT_TRUE(fs::is_directory(home.Root() / "Musik"));
}

TEST(ShellFolders, DefaultsWithoutUserDirsFile) {
  ScratchHome home;
  fs::create_directories(home.Root() / "Videos");
  fs::create_directories(home.Root() / "Desktop");
  EXPECT_EQ(SpecialFolder(CSIDL_MYVIDEO), Wide(home.Root() / "Videos"));
  EXPECT_EQ(SpecialFolder(CSIDL_DESKTOPDIRECTORY), Wide(home.Root() / "Desktop"));
  EXPECT_EQ(SpecialFolder(CSIDL_PERSONAL), std::nullopt);  // no ~/Documents
  EXPECT_EQ(SpecialFolder(CSIDL_PROFILE), Wide(home.Root()));
  EXPECT_EQ(SpecialFolder(CSIDL_COMMON_APPDATA), Wide(home.DataHome()));
  EXPECT_EQ(SpecialFolder(CSIDL_APPDATA), Wide(home.ConfigHome()));
}

TEST(ShellFolders, FoldersLinuxDoesNotHaveFail) {
  ScratchHome home;
  for (int csidl : {CSIDL_FAVORITES, CSIDL_RECENT, CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_WINDOWS, 12345}) {
    EXPECT_EQ(SpecialFolder(csidl, TRUE), std::nullopt) << csidl;
  }
}

TEST(ShellFolders, DownloadsKnownFolder) {
  ScratchHome home;
  wchar_t* path = nullptr;
  EXPECT_EQ(SHGetKnownFolderPath(FOLDERID_Downloads, 0, nullptr, &path), E_FAIL);
  EXPECT_EQ(path, nullptr);
  fs::create_directories(home.Root() / "Downloads");
  ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_Downloads, 0, nullptr, &path), S_OK);
  EXPECT_EQ(std::wstring(path), Wide(home.Root() / "Downloads"));
  CoTaskMemFree(path);
}

TEST(ShellFolders, PathsTooLongForTheBufferFail) {
  ScratchHome home;
  const fs::path deep = home.Root() / std::string(120, 'a') / std::string(120, 'b') / std::string(40, 'c');
  fs::create_directories(deep);
  WriteUserDirs(home, "XDG_VIDEOS_DIR=\"" + deep.string() + "\"\n");
  EXPECT_EQ(SpecialFolder(CSIDL_MYVIDEO), std::nullopt);
}

TEST(DataFolder, LivesInTheDataHome) {
  ScratchHome home;
  EXPECT_EQ(DataFolderPath(), home.DataHome() / "VelmarisKorbLy");
}
