#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "foundation/files/CFileAttrInfo.h"
#include "foundation/files/file_checks.h"
#include "foundation/files/file_io.h"
#include "foundation/files/shell_file_ops.h"
#include "foundation/files/shortcut.h"
#include "tests/platform/win32/shell/temp_folder.h"

namespace fs = std::filesystem;

namespace {


void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A small tmpfs mounted for one test (the tests run as root), unmounted again.
class TmpfsMount {
 public:
  explicit TmpfsMount(const fs::path& at, const char* options) : at_(at) {
    fs::create_directories(at_);
    mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, options) == 0;
  }
  ~TmpfsMount() {
    if (mounted_) ::umount(at_.c_str());
  }
  bool mounted() const { return mounted_; }

 private:
  fs::path at_;
  bool mounted_ = false;
};

}  // namespace

TEST(FileAttrInfo, SizeTextTitleExtAndDir) {
  struct Case {
    std::uint64_t size;
    const wchar_t* text;
  } sizes[] = {{0, L"0B"}, {1023, L"1023B"}, {1536, L"1.5KB"}, {1048576, L"1MB"}};
  TempFolder temp;
  for (const auto& c : sizes) {
    Write(temp / "f.bin", "");
    fs::resize_file(temp / "f.bin", c.size);
    CFileAttrInfo info(temp.wide("f.bin"));
    EXPECT_EQ(info.GetSize(), c.size);
    EXPECT_EQ(info.GetSizeText(), c.text);
  }
  CFileAttrInfo named;
  named.Load(L"/a/b.c.mp4");
  EXPECT_EQ(named.GetTitle(), L"b.c");
  EXPECT_EQ(named.GetExt(), L"mp4");
  EXPECT_EQ(named.GetDir(), L"/a");
  named.Load(L"x.mp4");
  EXPECT_EQ(named.GetTitle(), L"x");
  EXPECT_EQ(named.GetDir(), L"");
  EXPECT_EQ(named.GetFileVersion(), L"");
}

TEST(FileAttrInfo, TimesAreLocalAndFormatted) {
  TempFolder temp;
  Write(temp / "t.txt", "x");
  // 2024-01-02 03:04:05 local time.
  std::tm parts{};
  parts.tm_year = 124;
  parts.tm_mon = 0;
  parts.tm_mday = 2;
  parts.tm_hour = 3;
  parts.tm_min = 4;
  parts.tm_sec = 5;
  parts.tm_isdst = -1;
  const timespec times[2] = {{std::mktime(&parts), 0}, {std::mktime(&parts), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (temp / "t.txt").c_str(), times, 0), 0);
  CFileAttrInfo info;
  ASSERT_TRUE(info.Load(temp.wide("t.txt")));
  EXPECT_EQ(info.FormatTime(CFileAttrInfo::kLastWriteTime, L"-", true, true, true, true, true, true),
            L"2024-01-02-03-04-05");
  EXPECT_EQ(info.FormatTime(CFileAttrInfo::kLastWriteTime, L":", false, false, false, true, true, false), L"03:04");
  EXPECT_EQ(info.FormatTime(CFileAttrInfo::kLastWriteTime, L"", true, true, false, false, false, false), L"202401");
  EXPECT_EQ(info.GetTime(7).wYear, 0);
  EXPECT_FALSE(info.Load(temp.wide("missing")));
  EXPECT_EQ(info.GetSize(), 1u);  // a failed load keeps the previous values
}

TEST(FileChecks, SameFileContentNeedsTwoReadableEqualFiles) {
  TempFolder temp;
  Write(temp / "a", "recording");
  Write(temp / "b", "recording");
  Write(temp / "c", "recordinG");
  EXPECT_TRUE(SameFileContent(temp.wide("a"), temp.wide("b")));
  EXPECT_FALSE(SameFileContent(temp.wide("a"), temp.wide("c")));
  EXPECT_FALSE(SameFileContent(temp.wide("a"), temp.wide("missing")));
  // Folders exist but cannot be read as files: they must not count as equal content.
  fs::create_directories(temp / "d1");
  fs::create_directories(temp / "d2");
  EXPECT_FALSE(SameFileContent(temp.wide("d1"), temp.wide("d2")));
  EXPECT_EQ(FileMd5Text(temp.wide("missing")), L"00000000000000000000000000000000");
  EXPECT_EQ(FileMd5Text(temp.wide("a")).size(), 32u);
}

TEST(FileChecks, KindsAndAccess) {
  TempFolder temp;
  Write(temp / "f", "1");
  EXPECT_TRUE(IsPlainFile(temp.wide("f")));
  EXPECT_FALSE(IsPlainFile(temp.wide()));
  EXPECT_FALSE(IsPlainFile(L"/dev/null"));
  EXPECT_FALSE(IsReadOnly(temp.wide("f")));
  fs::permissions(temp / "f", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(IsReadOnly(temp.wide("f")));
  EXPECT_TRUE(CanOpenExclusiveRead(temp.wide("f")));
  EXPECT_FALSE(CanOpenExclusive(temp.wide("missing")));
}

TEST(FileIo, WriteReadAndSizes) {
  TempFolder temp;
  const std::string bytes = "abc\0def";
  EXPECT_TRUE(WriteWholeFile(temp.wide("w"), "hello", 5));
  EXPECT_EQ(Read(temp / "w"), "hello");
  EXPECT_FALSE(WriteWholeFile(temp.wide("w"), "hello", 0));
  EXPECT_FALSE(WriteWholeFile(L"", "hello", 5));
  EXPECT_EQ(GetFileSizeByName(temp.wide("w").c_str()), 5);
  EXPECT_EQ(GetFileSizeByName(temp.wide("missing").c_str()), -1);
  EXPECT_EQ(GetFileSizeByName(nullptr), -1);

  // "录像" in GBK.
  Write(temp / "gbk.txt", "\xC2\xBC\xCF\xF1 ok");
  std::wstring text;
  ASSERT_TRUE(ReadTextFile(temp.wide("gbk.txt"), text));
  EXPECT_EQ(text, L"录像 ok");
  // 7 bytes decode to 5 characters: a buffer larger than the file but too small for the text
  // with its terminator is refused, never overrun.
  wchar_t guarded[8];
  std::fill(std::begin(guarded), std::end(guarded), L'#');
  EXPECT_FALSE(ReadTextFileInto(temp.wide("gbk.txt"), guarded, 5 * sizeof(wchar_t)));
  EXPECT_EQ(guarded[5], L'#');
  EXPECT_FALSE(ReadTextFileInto(temp.wide("gbk.txt"), guarded, 7));
  wchar_t big[32] = {};
  EXPECT_TRUE(ReadTextFileInto(temp.wide("gbk.txt"), big, sizeof(big)));
  EXPECT_STREQ(big, L"录像 ok");
  EXPECT_FALSE(ReadTextFile(temp.wide("missing"), text));

  // UTF-16LE with its byte-order mark, longer than one read chunk.
  std::string utf16 = "\xFF\xFE";
  for (int i = 0; i < 600; ++i) utf16 += std::string("A\0", 2);
  Write(temp / "u16.txt", utf16);
  ASSERT_TRUE(ReadFileAsWide(temp.wide("u16.txt"), text));
  EXPECT_EQ(text, L"\xFEFF" + std::wstring(600, L'A'));
}

TEST(ShellFileOps, MoveCopyDeleteAndCollisions) {
  TempFolder temp;
  Write(temp / "rec.mp4", "new");
  Write(temp / "out.mp4", "old");
  ASSERT_TRUE(ShellMoveFile(temp.wide("rec.mp4"), temp.wide("out.mp4"), true));
  EXPECT_EQ(Read(temp / "out.mp4"), "old");
  EXPECT_EQ(Read(temp / "out (2).mp4"), "new");
  EXPECT_FALSE(fs::exists(temp / "rec.mp4"));

  ASSERT_TRUE(ShellCopyFile(temp.wide("out.mp4"), temp.wide("out.mp4"), true));
  EXPECT_EQ(Read(temp / "out (3).mp4"), "old");
  ASSERT_TRUE(ShellCopyFile(temp.wide("out.mp4"), temp.wide("out (2).mp4"), false));
  EXPECT_EQ(Read(temp / "out (2).mp4"), "old");

  fs::create_directories(temp / "folder");
  ASSERT_TRUE(ShellMoveFile(temp.wide("out (3).mp4"), temp.wide("folder"), false));
  EXPECT_TRUE(fs::exists(temp / "folder/out (3).mp4"));
  EXPECT_TRUE(ShellDeleteFile(temp.wide("folder")));
  EXPECT_FALSE(fs::exists(temp / "folder"));
  EXPECT_FALSE(ShellDeleteFile(temp.wide("folder")));
}

TEST(ShellFileOps, MoveAcrossFileSystems) {
  TempFolder temp;
  TmpfsMount ram(temp / "ram", "size=1m");
  if (!ram.mounted()) GTEST_SKIP() << "mounting needs root";
  Write(temp / "ram/clip.mp4", "frames");
  Write(temp / "clip.mp4", "other");
  ASSERT_TRUE(ShellMoveFile(temp.wide("ram/clip.mp4"), temp.wide("clip.mp4"), true));
  EXPECT_EQ(Read(temp / "clip (2).mp4"), "frames");
  EXPECT_EQ(Read(temp / "clip.mp4"), "other");
  EXPECT_FALSE(fs::exists(temp / "ram/clip.mp4"));
}

TEST(ShellFileOps, DeleteDirContentsStaysInsideAndKeepsLinkTargets) {
  TempFolder temp;
  fs::create_directories(temp / "tree/sub/deep");
  Write(temp / "tree/a", "1");
  Write(temp / "tree/sub/deep/b", "2");
  fs::create_directories(temp / "keep");
  Write(temp / "keep/precious", "3");
  fs::create_directory_symlink(temp / "keep", temp / "tree/link");
  EXPECT_TRUE(DeleteDirContents(temp.wide("tree"), false));
  EXPECT_TRUE(fs::is_directory(temp / "tree/sub/deep"));
  EXPECT_FALSE(fs::exists(temp / "tree/a"));
  EXPECT_FALSE(fs::exists(temp / "tree/sub/deep/b"));
  EXPECT_EQ(Read(temp / "keep/precious"), "3");
  EXPECT_TRUE(DeleteDirTree(temp.wide("tree"), true));
  EXPECT_FALSE(fs::exists(temp / "tree"));
  EXPECT_EQ(Read(temp / "keep/precious"), "3");
  EXPECT_FALSE(DeleteDirContents(L"", true));
  EXPECT_FALSE(DeleteDirContents(L"/", true));
}

TEST(ShellFileOps, IsDirWritable) {
  TempFolder temp;
  EXPECT_TRUE(IsDirWritable(temp.wide()));
  EXPECT_TRUE(fs::is_empty(temp / ""));
  EXPECT_FALSE(IsDirWritable(temp.wide("missing")));
  EXPECT_FALSE(IsDirWritable(L""));
  TmpfsMount readOnly(temp / "ro", "size=1m");
  if (!readOnly.mounted()) GTEST_SKIP() << "mounting needs root";
  ASSERT_EQ(::mount(nullptr, (temp / "ro").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  EXPECT_FALSE(IsDirWritable(temp.wide("ro")));
}

TEST(Shortcut, WritesALauncherInANewFolder) {
  TempFolder temp;
  const std::wstring link = temp.wide("menu/sub/Velmaris.lnk");
  ASSERT_TRUE(CreateShortcut(link, L"/opt/velmaris/bin/velmaris", L"--tray \"two words\" 100%",
                             L"Screen recorder", L"/opt/velmaris/icon.png", 3));
  const fs::path file = temp / "menu/sub/Velmaris.desktop";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_FALSE(fs::exists(temp / "menu/sub/Velmaris.lnk"));
  const std::string text = Read(file);
  EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
  EXPECT_NE(text.find("Name=Velmaris\n"), std::string::npos);
  EXPECT_NE(text.find("Comment=Screen recorder\n"), std::string::npos);
  EXPECT_NE(text.find("Exec=/opt/velmaris/bin/velmaris --tray \"two words\" 100%%\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Path=" + (temp / "menu/sub").string() + "\n"), std::string::npos);
  EXPECT_NE(text.find("Icon=/opt/velmaris/icon.png\n"), std::string::npos);
  EXPECT_TRUE((fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none);
  // A folder that cannot be made (a file holds its name) gives false.
  Write(temp / "blocker", "x");
  EXPECT_FALSE(CreateShortcut(temp.wide("blocker/x.lnk"), L"/bin/true", L"", L"", L"", 0));
}
