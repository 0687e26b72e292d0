#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/filelist/CAdapterListFile.h"
#include "app/helpers/text_conversions.h"
#include "platform/win32/profile/atomic_file.h"

namespace fs = std::filesystem;

namespace {

class CountingObserver : public SOUI::ILvDataSetObserver {
 public:
  int changed = 0;
  void onChanged() override { ++changed; }
  void onInvalidated() override {}
};

class FileList : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "filelist-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    data_ = dir_ / "data-info-files.xml";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A file of `bytes` bytes in the test folder; its full path.
  std::wstring MakeFile(const std::string& name, std::size_t bytes = 1) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    return Utf8StringToWide(path);
  }
  std::string Utf8(const std::wstring& path) const { return WideToUtf8(path); }
  std::string DataBytes() const { return ReadWholeFile(data_).value_or("<missing>"); }
  std::unique_ptr<CAdapterListFile> Open() { return std::make_unique<CAdapterListFile>(Utf8StringToWide(data_.string())); }

  fs::path dir_;
  fs::path data_;
};

FileListItem Item(const std::wstring& path, const std::wstring& time, std::uint64_t duration) {
  return FileListItem{path, time, L"2026/12/12/ 10:00:05", L"12.34MB", duration, false};
}

TEST_F(FileList, EachAdditionIsWrittenAtOnceInTheFixedLayout) {
  const std::wstring first = MakeFile("录屏 1.mp4");
  const std::wstring second = MakeFile("b.mp4");
  auto list = Open();
  list->AddItem(Item(first, L"00:01:05", 65));
  list->AddItem(Item(second, L"1193046:28:16", (std::uint64_t{1} << 32) + 7));  // only the low 32 bits stored

  const std::string expected = "<?xml version=\"1.0\"?>\n<content>\n\t<item path=\"" + Utf8(first) +
                               "\" time=\"00:01:05\" date=\"2026/12/12/ 10:00:05\" size=\"12.34MB\" duration=\"65\" />\n"
                               "\t<item path=\"" + Utf8(second) +
                               "\" time=\"1193046:28:16\" date=\"2026/12/12/ 10:00:05\" size=\"12.34MB\" duration=\"7\" />\n"
                               "</content>\n";
  EXPECT_EQ(DataBytes(), expected);
  list.reset();
  EXPECT_EQ(DataBytes(), expected);
}

TEST_F(FileList, RestartKeepsOrderAndTextsAndDropsFilesThatAreGone) {
  const std::wstring a = MakeFile("a.mp4"), b = MakeFile("b.mp4"), c = MakeFile("c.mp4");
  {
    auto list = Open();
    for (const auto& path : {a, b, c}) list->AddItem(Item(path, L"00:00:0" + std::to_wstring(path.size() % 10), 3));
  }
  fs::remove(Utf8(b));
  auto list = Open();
  ASSERT_EQ(list->getCount(), 2);
  EXPECT_EQ(list->GetItems()[0].path, a);
  EXPECT_EQ(list->GetItems()[1].path, c);
  EXPECT_EQ(list->GetItems()[1].date, L"2026/12/12/ 10:00:05");
  EXPECT_EQ(list->GetItems()[1].duration, 3u);
  EXPECT_FALSE(list->GetItems()[1].renaming);
}

// Only a file whose folder is there without it is known gone. A folder out of reach (a drive not
// mounted at its mount point, a path through a file) says nothing of the file: its entry stays,
// and is there when the drive comes back.
TEST_F(FileList, RestartDropsOnlyFilesKnownGoneAndKeepsThoseOutOfReach) {
  fs::create_directories(dir_ / "drive");  // a mount point with nothing mounted on it
  std::ofstream(dir_ / "plain") << "x";
  const struct {
    const char* what;
    fs::path listed;
    bool kept;
  } cases[] = {
      {"there", Utf8(MakeFile("there.mp4")), true},
      {"gone from a folder that is there", dir_ / "gone.mp4", false},
      {"on a drive not mounted", dir_ / "drive" / "Videos" / "rec.mp4", true},
      {"under a mount point that is gone too", dir_ / "media" / "USB" / "rec.mp4", true},
      {"through a file", dir_ / "plain" / "rec.mp4", true},
  };
  std::string items;
  for (const auto& c : cases) items += "<item path=\"" + c.listed.string() + "\" duration=\"3\"/>";
  ASSERT_TRUE(WriteFileAtomically(data_, "<content>" + items + "</content>"));
  std::vector<std::wstring> expected;
  for (const auto& c : cases)
    if (c.kept) expected.push_back(Utf8StringToWide(c.listed.string()));
  auto paths = [this] {
    std::vector<std::wstring> listed;
    const auto list = Open();
    for (const FileListItem& item : list->GetItems()) listed.push_back(item.path);
    return listed;
  };
  EXPECT_EQ(paths(), expected);

  // The drive is back: its recording is listed again after the starts without it.
  const fs::path recording = dir_ / "drive" / "Videos" / "rec.mp4";
  fs::create_directories(recording.parent_path());
  std::ofstream(recording) << "x";
  EXPECT_EQ(paths(), expected);
  // Its folder there without the file: now it is known gone.
  fs::remove(recording);
  expected.erase(std::find(expected.begin(), expected.end(), Utf8StringToWide(recording.string())));
  EXPECT_EQ(paths(), expected);
}

// A folder put in a recording's place while the confirmation was open is not deleted, and the
// failure says it is a folder rather than a lack of permission.
TEST_F(FileList, AFolderThatTookTheFilesPlaceWhileAskedIsRefusedAsAFolder) {
  const std::wstring path = MakeFile("rec.mp4");
  auto list = Open();
  list->AddItem(Item(path, L"00:00:01", 1));
  std::vector<std::vector<std::wstring>> reports;
  list->SetFailureReport([&](const std::vector<std::wstring>& lines) { reports.push_back(lines); });
  list->SetDeleteConfirmation([&](const DeletePrompt& prompt, bool& deleteFile) {
    EXPECT_TRUE(prompt.offerDeleteFile);
    fs::remove(Utf8(path));
    fs::create_directory(Utf8(path));
    deleteFile = true;
    return 1;
  });
  list->DeleteItem(0, true);
  EXPECT_TRUE(fs::is_directory(Utf8(path)));
  ASSERT_EQ(list->getCount(), 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], (std::vector<std::wstring>{L"删除失败，文件无法删除", L"这是文件夹，不是文件", path}));
}

TEST_F(FileList, ReadingSkipsOtherElementsAndTakesWhatItCan) {
  const std::string a = Utf8(MakeFile("a.mp4")), b = Utf8(MakeFile("b.mp4"));
  ASSERT_TRUE(WriteFileAtomically(data_, "<content><note path=\"" + a + "\"/>"
                                         "<item path=\"" + a + "\" duration=\"abc\" time=\"x\"/>"
                                         "<item path=\"" + b + "\"/></content>"));
  auto list = Open();
  ASSERT_EQ(list->getCount(), 2);
  EXPECT_EQ(list->GetItems()[0].duration, 0u);
  EXPECT_EQ(list->GetItems()[0].time, L"x");
  EXPECT_EQ(list->GetItems()[1].size, L"");
}

TEST_F(FileList, DataWithoutAListGivesAnEmptyListWrittenBackEmpty) {
  const std::string path = Utf8(MakeFile("a.mp4"));
  const std::pair<const char*, std::string> cases[] = {
      {"missing", ""},
      {"other root", "<list><item path=\"" + path + "\"/></list>"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    fs::remove(data_);
    if (!bytes.empty()) {
      ASSERT_TRUE(WriteFileAtomically(data_, bytes));
    }
    EXPECT_EQ(Open()->getCount(), 0);
    EXPECT_EQ(DataBytes(), "<?xml version=\"1.0\"?>\n<content />\n");
  }
}

TEST_F(FileList, SamePathReplacesTheLatestEntryInPlaceAndObserversHearEachChange) {
  const std::wstring a = MakeFile("a.mp4"), b = MakeFile("b.mp4");
  auto list = Open();
  auto* observer = new CountingObserver;
  list->registerDataSetObserver(observer);
  list->AddItem(Item(a, L"00:00:01", 1));
  list->AddItem(Item(b, L"00:00:02", 2));
  list->AddItem(Item(a, L"00:00:09", 9));
  ASSERT_EQ(list->getCount(), 2);
  EXPECT_EQ(list->GetItems()[0].path, a);
  EXPECT_EQ(list->GetItems()[0].time, L"00:00:09");
  EXPECT_EQ(list->GetItems()[0].duration, 9u);
  EXPECT_EQ(list->GetItems()[1].path, b);
  EXPECT_EQ(observer->changed, 3);
  EXPECT_EQ(list->GetColumnName(0), L"col1");
  EXPECT_EQ(list->GetColumnName(4), L"col5");
  list.reset();
  observer->Release();
}

TEST_F(FileList, AnEntryAddedSurvivesAKillOfTheProcess) {
  const std::wstring a = MakeFile("a.mp4");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CAdapterListFile list(Utf8StringToWide(data_.string()));
    list.AddItem(Item(a, L"00:00:01", 1));
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  auto list = Open();
  ASSERT_EQ(list->getCount(), 1);
  EXPECT_EQ(list->GetItems()[0].path, a);
}

TEST_F(FileList, ItemOfAFinishedFileTakesItsSizeAndLastWriteTime) {
  const std::wstring path = MakeFile("c.mp4", 1536);
  std::tm local{};
  local.tm_year = 2026 - 1900, local.tm_mon = 2, local.tm_mday = 4, local.tm_hour = 5, local.tm_min = 6,
  local.tm_sec = 7, local.tm_isdst = -1;
  const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(utimes(Utf8(path).c_str(), times), 0);

  const FileListItem item = MakeFileListItem(path, 65.97);
  EXPECT_EQ(item.path, path);
  EXPECT_EQ(item.duration, 65u);
  EXPECT_EQ(item.time, L"00:01:05");
  EXPECT_EQ(item.date, L"2026/03/04/ 05:06:07");
  EXPECT_EQ(item.size, L"1.50KB");

  const FileListItem gone = MakeFileListItem(Utf8StringToWide((dir_ / "gone.mp4").string()), 2);
  EXPECT_EQ(gone.date, L"0000/00/00/ 00:00:00");
  EXPECT_EQ(gone.size, L"0.00B");
}

}  // namespace
