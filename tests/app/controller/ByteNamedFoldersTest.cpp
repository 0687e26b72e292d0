// Recording folders whose names are bytes that are no UTF-8, as Linux allows: the finished file is
// listed, loaded at the next start, played, renamed and deleted under its own bytes. Beside each,
// a folder named as U+FFFD would spell those bytes holds a file of the same name, which must never
// be touched: a list that read the name as text acted on that folder instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/filelist/CAdapterListFile.h"
#include "app/helpers/display_texts.h"
#include "foundation/text/text_convert.h"
#include "platform/win32/shell/native_text.h"
#include "tests/app/controller/controller_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/recording_opener.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string BytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under the folder with its bytes, by its name's bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    contents[entry.path().string()] = entry.is_regular_file() ? BytesOf(entry.path()) : "<folder>";
  return contents;
}

class ByteNamedFolders : public ControllerOnEngine {
 protected:
  void SetUp() override {
    ControllerOnEngine::SetUp();
    if (IsSkipped()) return;
    setting_->videoResolution = 1;  // 480 x 360
    target_ = std::make_unique<HandOffTarget>();
  }
  void TearDown() override {
    record_.reset();
    target_.reset();
    ControllerOnEngine::TearDown();
  }
  std::wstring DataPath() const { return WideFromNative((home_.Root() / "data-info-files.xml").string()); }

  std::unique_ptr<HandOffTarget> target_;
};

TEST_F(ByteNamedFolders, TheFileIsListedLoadedPlayedRenamedAndDeletedUnderItsOwnBytes) {
  const struct {
    const char* what;
    std::string name;
  } names[] = {
      {"Latin-1", "Vid\xe9os"},
      {"GBK", "\xca\xd3\xc6\xb5"},
      {"a lone continuation byte", "rec\x80\xbf"},
      {"an overlong '/'", "a\xc0\xaf" "b"},
      {"bytes that spell a surrogate", "s\xed\xb2\x80"},
  };
  RecordingOpener opener(home_.Root());
  opener.UseInThisProcess();
  const fs::path folders = home_.Root() / "rec";
  for (const auto& name : names) {
    SCOPED_TRACE(name.what);
    outDir_ = folders / name.name;
    const fs::path replaced = folders / WideToUtf8Str(Utf8ToWideStr(name.name));
    ASSERT_NE(replaced, outDir_);
    fs::create_directories(replaced);
    fs::create_directories(outDir_);
    setting_->outDir = WideFromNative(outDir_.string());
    fs::remove(home_.Root() / "data-info-files.xml");
    NewRecord();
    auto list = std::make_unique<CAdapterListFile>(DataPath());
    record_->normalRecall.SetFileList(list.get());
    const int shown = views_.Count("ShowFileListPage");

    const std::string file = RecordCurrent(300ms);
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(fs::path(file).parent_path(), outDir_);
    ASSERT_TRUE(PumpUntil([&] { return views_.Count("ShowFileListPage") == shown + 1; }));
    // The folder of the U+FFFD spelling holds a file of that very name, and one of the new name.
    const std::string leaf = fs::path(file).filename().string();
    std::ofstream(replaced / leaf) << "another file";
    std::ofstream(replaced / "renamed.mp4") << "yet another file";
    const auto untouched = Contents(replaced);

    ASSERT_EQ(list->getCount(), 1);
    EXPECT_EQ(NativeFromWide(list->GetItems()[0].path), file);
    EXPECT_EQ(record_->normalRecall.GetCurrentPath(), list->GetItems()[0].path);
    EXPECT_EQ(list->GetItems()[0].size, FormatFileSize(fs::file_size(file)));
    EXPECT_NE(list->GetItems()[0].date.rfind(L"0000/", 0), 0u) << "the file was not found";
    record_->normalRecall.SetFileList(nullptr);
    record_.reset();
    list.reset();
    EXPECT_NE(BytesOf(home_.Root() / "data-info-files.xml").find("path=\"" + file + "\""), std::string::npos);

    // The next start.
    CAdapterListFile loaded(DataPath());
    ASSERT_EQ(loaded.getCount(), 1);
    // The row's own item, as its name field renames it.
    FileListItem& item = const_cast<FileListItem&>(loaded.GetItems()[0]);
    EXPECT_EQ(NativeFromWide(item.path), file);
    EXPECT_EQ(item.size, FormatFileSize(fs::file_size(file)));

    const size_t played = opener.Opened().size();
    ASSERT_TRUE(loaded.OpenItemFile(item.path));
    ASSERT_TRUE(Eventually([&] { return opener.Opened().size() > played; }));
    EXPECT_EQ(opener.Opened().back(), file);

    ASSERT_TRUE(loaded.RenameItemFile(item, L"renamed"));
    const fs::path renamed = outDir_ / "renamed.mp4";
    EXPECT_EQ(NativeFromWide(item.path), renamed.string());
    EXPECT_TRUE(fs::exists(renamed));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_NE(BytesOf(home_.Root() / "data-info-files.xml").find("path=\"" + renamed.string() + "\""),
              std::string::npos);

    loaded.SetRecordingFolders([&] { return std::vector<std::wstring>{setting_->outDir}; });
    DeletePrompt asked;
    loaded.SetDeleteConfirmation([&](const DeletePrompt& prompt, bool& deleteFile) {
      asked = prompt;
      deleteFile = true;
      return 1;
    });
    loaded.DeleteItem(0, true);
    EXPECT_TRUE(asked.offerDeleteFile);
    EXPECT_EQ(loaded.getCount(), 0);
    EXPECT_FALSE(fs::exists(renamed));
    EXPECT_EQ(Contents(replaced), untouched);
  }
}

}  // namespace
