// Settings and data files as people keep them: linked into a dotfiles folder, and naming folders
// whose names are bytes that are no UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/helpers/text_conversions.h"
#include "app/paths/app_data_files.h"
#include "app/paths/app_folders.h"
#include "app/paths/data_file_write.h"
#include "app/settings/CFileSetting.h"
#include "platform/win32/shell/native_text.h"
#include "tests/app/settings/setting_file_fixture.h"

namespace {

namespace fs = std::filesystem;

using StoredPaths = SettingFileTest;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(StoredPaths, AFileKeptAsALinkIsWrittenThroughIt) {
  const fs::path dotfiles = home_.DataHome().parent_path() / "dotfiles";
  const fs::path dataFolder = IniPath().parent_path();
  const fs::path fileList = WideToOem(GetFileListDataPath());
  const struct {
    const char* what;
    fs::path file;
    // How the file's path leads to the target in the dotfiles folder.
    std::function<void(const fs::path& file, const fs::path& target)> link;
    std::function<bool()> write;
    const char* written;
  } cases[] = {
      {"settings, a relative link", IniPath(),
       [&](const fs::path& file, const fs::path& target) {
         fs::create_symlink(fs::relative(target, file.parent_path()), file);
       },
       [] {
         CFileSetting settings;
         settings.lastCamera = L"前置摄像头";
         settings.Save();
         return true;
       },
       "window_camera_sel_last"},
      {"file list, an absolute link", fileList,
       [](const fs::path& file, const fs::path& target) { fs::create_symlink(target, file); },
       [&] { return WriteDataFile(GetFileListDataPath(), "<content><item path=\"/a.mp4\" /></content>"); },
       "/a.mp4"},
      {"file list, a link to a link", fileList,
       [&](const fs::path& file, const fs::path& target) {
         fs::create_symlink(target, dotfiles / "middle");
         fs::create_symlink(dotfiles / "middle", file);
       },
       [&] { return WriteDataFile(GetFileListDataPath(), "<content><item path=\"/b.mp4\" /></content>"); },
       "/b.mp4"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dotfiles);
    fs::remove(c.file);
    fs::create_directories(dotfiles);
    const fs::path target = dotfiles / ("kept-" + std::to_string(n++));
    std::ofstream(target) << "";
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    c.link(c.file, target);
    const fs::path linkTarget = fs::read_symlink(c.file);

    ASSERT_TRUE(c.write());
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(c.file)));
    EXPECT_EQ(fs::read_symlink(c.file), linkTarget);
    EXPECT_NE(Bytes(target).find(c.written), std::string::npos) << Bytes(target);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Nothing left beside either: the temporary went where the target is.
    for (const fs::path& folder : {dataFolder, dotfiles})
      for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

TEST_F(StoredPaths, AFolderNameThatIsNoUtf8IsKeptByteForByte) {
  const struct {
    const char* what;
    std::string name;
  } names[] = {
      {"Latin-1", "Vid\xe9os"},
      {"a cut sequence and a stray continuation", "\xe5\xbd-\x80x"},
      {"an overlong form", "\xc0\xaf"},
      {"an encoded stand-in", "\xed\xb3\xa9"},
      {"valid text beside", "录像 caf\xe9"},
  };
  const fs::path recordings = home_.DataHome().parent_path() / "rec";
  for (const auto& name : names) {
    SCOPED_TRACE(name.what);
    const std::string folder = (recordings / name.name).string();
    // Written by hand or by another program: UTF-8 without a mark.
    WriteBytes("[param]\nout_dir=" + folder + "\naudio_sample_rate=48000\n");
    {
      CFileSetting settings;
      EXPECT_EQ(WideToOem(settings.outDir), folder);
      EXPECT_EQ(NativeFromWide(settings.outDir), folder);
      // The folder the recordings go to is made under that very name.
      EXPECT_TRUE(CreateDirectories(settings.outDir));
      EXPECT_TRUE(fs::is_directory(folder));
      settings.lastCamera = L"前置摄像头";
      settings.Save();
    }
    EXPECT_NE(Bytes(IniPath()).find("out_dir=" + folder + "\n"), std::string::npos) << Bytes(IniPath());

    // The program's own Unicode file keeps it as well.
    WriteUtf16Text(L"");
    {
      CFileSetting settings;
      settings.outDir = WideFromNative(folder);
      settings.Save();
    }
    EXPECT_EQ(WideToOem(CFileSetting().outDir), folder);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(recordings), fs::directory_iterator()), std::size(names));
}

}  // namespace
