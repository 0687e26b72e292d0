// Changes to the recorded-file list that cannot reach the disk (a read-only volume) are reported
// and leave the list in memory, the data file and the recorded files in step.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/filelist/CAdapterListFile.h"
#include "app/helpers/text_conversions.h"
#include "platform/win32/profile/atomic_file.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace fs = std::filesystem;

namespace {

// A list whose data file or recordings lie on a small tmpfs that turns read-only after set-up.
class ReadOnlyFileList : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(readOnly_);
    if (mount("tmpfs", readOnly_.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    mounted_ = true;
  }
  void TearDown() override {
    list_.reset();
    if (mounted_) umount(readOnly_.c_str());
  }
  std::wstring Make(const fs::path& path) {
    std::ofstream(path) << "x";
    return Utf8StringToWide(path.string());
  }
  // Opens the list at `data` listing `paths`, then makes the tmpfs read-only.
  void Open(const fs::path& data, const std::vector<std::wstring>& paths) {
    data_ = data;
    list_ = std::make_unique<CAdapterListFile>(Utf8StringToWide(data.string()));
    list_->SetFailureReport([this](const std::vector<std::wstring>& lines) { reports_.push_back(lines); });
    list_->SetDeleteConfirmation([](const DeletePrompt&, bool& deleteFile) {
      deleteFile = true;
      return 1;
    });
    for (const std::wstring& path : paths) ASSERT_TRUE(list_->AddItem({path, L"00:00:01", L"", L"1B", 1, false}));
    ASSERT_EQ(mount(nullptr, readOnly_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    stored_ = ReadWholeFile(data_).value_or("<missing>");
  }
  std::vector<std::wstring> Paths() const {
    std::vector<std::wstring> paths;
    for (const FileListItem& item : list_->GetItems()) paths.push_back(item.path);
    return paths;
  }
  void ExpectStoredUnchanged() const { EXPECT_EQ(ReadWholeFile(data_).value_or("<missing>"), stored_); }

  ScratchHome home_;
  fs::path readOnly_ = home_.Root() / "volume";
  bool mounted_ = false;
  fs::path data_;
  std::string stored_;
  std::unique_ptr<CAdapterListFile> list_;
  std::vector<std::vector<std::wstring>> reports_;
};

TEST_F(ReadOnlyFileList, ListThatCannotBeWrittenKeepsEveryChangeUndone) {
  const std::wstring a = Make(home_.Root() / "a.mp4"), b = Make(home_.Root() / "b.mp4");
  Open(readOnly_ / "data-info-files.xml", {a, b});

  list_->DeleteItem(0, true);  // the file too
  EXPECT_EQ(Paths(), (std::vector<std::wstring>{a, b}));
  EXPECT_TRUE(fs::exists(WideToUtf8(a))) << "a file goes only once the list no longer holds it";

  FileListItem renamed = list_->GetItems()[1];
  EXPECT_FALSE(list_->RenameItemFile(renamed, L"renamed"));
  EXPECT_EQ(renamed.path, b);
  EXPECT_TRUE(fs::exists(WideToUtf8(b)));
  EXPECT_FALSE(fs::exists(home_.Root() / "renamed.mp4"));

  const std::wstring c = Make(home_.Root() / "c.mp4");
  EXPECT_FALSE(list_->AddItem({c, L"00:00:02", L"", L"1B", 2, false}));
  EXPECT_EQ(Paths(), (std::vector<std::wstring>{a, b}));

  ExpectStoredUnchanged();
  ASSERT_EQ(reports_.size(), 3u);
  for (const auto& lines : reports_) {
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], L"文件列表无法保存，列表未更改");
  }
}

TEST_F(ReadOnlyFileList, FileThatCannotBeDeletedKeepsItsRowAndSaysWhy) {
  const std::wstring a = Make(readOnly_ / "a.mp4"), b = Make(home_.Root() / "b.mp4");
  Open(home_.Root() / "data-info-files.xml", {a, b});

  list_->DeleteItem(0, true);
  EXPECT_TRUE(fs::exists(WideToUtf8(a)));
  EXPECT_EQ(Paths(), (std::vector<std::wstring>{a, b}));
  ExpectStoredUnchanged();
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0], (std::vector<std::wstring>{L"删除失败，文件无法删除", L"文件只读或没有权限", a}));

  // A deletion that can happen still does.
  list_->DeleteItem(1, true);
  EXPECT_FALSE(fs::exists(WideToUtf8(b)));
  EXPECT_EQ(Paths(), std::vector<std::wstring>{a});
}

}  // namespace
