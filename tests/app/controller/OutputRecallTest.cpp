// The end of a real recording through the controller's recall: each state change reaches the
// views, the finished file is listed (and written to the list's data file at once), the windows
// are tidied and the file-list page shown; nothing waits on the libobs threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/controller/app_messages.h"
#include "app/controller/mode_keys.h"
#include "app/filelist/CAdapterListFile.h"
#include "app/helpers/display_texts.h"
#include "engine/output/IRecOutput.h"
#include "modes/builders/mode_results.h"
#include "foundation/text/text_convert.h"
#include "platform/win32/shell/native_text.h"
#include "tests/app/controller/controller_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/media_check.h"
#include "tests/support/recording_opener.h"

namespace {

using namespace std::chrono_literals;

class OutputRecall : public ControllerOnEngine {
 protected:
  void SetUp() override {
    ControllerOnEngine::SetUp();
    if (IsSkipped()) return;
    setting_->videoResolution = 1;  // 480 x 360
    target_ = std::make_unique<HandOffTarget>();
  }
  void TearDown() override {
    record_.reset();
    fileList_.reset();
    target_.reset();
    ControllerOnEngine::TearDown();
  }
  std::wstring DataPath() const { return Utf8ToWideStr((home_.Root() / "data-info-files.xml").string()); }
  void NewRecordWithList() {
    NewRecord();
    fileList_ = std::make_unique<CAdapterListFile>(DataPath());
    record_->normalRecall.SetFileList(fileList_.get());
  }
  std::size_t Position(const std::string& request) const {
    const auto& r = views_.Requests();
    return static_cast<std::size_t>(std::find(r.begin(), r.end(), request) - r.begin());
  }

  std::unique_ptr<HandOffTarget> target_;
  std::unique_ptr<CAdapterListFile> fileList_;
};

TEST_F(OutputRecall, PausedRecordingIsListedAsTheFileWithoutThePause) {
  NewRecordWithList();
  views_.Clear();
  using Clock = std::chrono::steady_clock;
  Clock::time_point pausing, paused, resuming, resumed;
  const std::string file = RecordCurrent(3000ms, [&] {
    std::this_thread::sleep_for(1000ms);
    pausing = Clock::now();
    ASSERT_EQ(record_->Pause(true), 1);
    paused = Clock::now();
    std::this_thread::sleep_for(1000ms);
    resuming = Clock::now();
    ASSERT_EQ(record_->Pause(false), 1);
    resumed = Clock::now();
  });
  ASSERT_FALSE(file.empty());
  ASSERT_TRUE(PumpUntil([&] { return views_.Count("ShowFileListPage") == 1; }));

  const MediaCheck media = CheckMedia(file);
  ASSERT_TRUE(media.opened);
  // What ran before and after the pause; an unpaused file would last a second longer.
  const RecordedSpan withoutPause{lastSpan_.shortest - SecondsBetween(pausing, resumed),
                                  lastSpan_.longest - SecondsBetween(paused, resuming)};
  EXPECT_TRUE(withoutPause.Holds(media.duration));

  ASSERT_EQ(fileList_->getCount(), 1);
  ExpectItemDescribesFile(fileList_->GetItems()[0], file, media);
  EXPECT_EQ(record_->normalRecall.GetCurrentPath(), fileList_->GetItems()[0].path);

  // starting, start, pause, unpause, stopping, file finished and deactivate have all been shown by
  // the file-list page; libobs raises "stop" and "deactivate" in either order, so the stop's own
  // may come after it.
  EXPECT_GE(views_.Count("ShowRecordState"), 7);
  EXPECT_TRUE(PumpUntil([&] { return views_.Count("ShowRecordState") >= 8; }));
  EXPECT_EQ(views_.Count("TidyAfterRecording"), 1);
  EXPECT_LT(Position("TidyAfterRecording"), Position("ShowFileListPage"));
  EXPECT_TRUE(std::none_of(views_.Requests().begin(), views_.Requests().end(),
                           [](const std::string& r) { return r.rfind("ShowMessage", 0) == 0; }));

  // Written at once: another reader of the data file sees the entry while the list still lives.
  EXPECT_EQ(CAdapterListFile(DataPath()).getCount(), 1);
}

TEST_F(OutputRecall, CurrentPathIsTheConfiguredFileFromTheStart) {
  NewRecordWithList();
  ASSERT_EQ(record_->StartStop(true, false), 1);
  IRecOutput* output = record_->curOutput;
  ASSERT_TRUE(PumpUntil([&] { return output->HasState(IRecOutput::kStateActive) &&
                                     !record_->normalRecall.GetCurrentPath().empty(); }));
  EXPECT_EQ(record_->normalRecall.GetCurrentPath(), Utf8ToWideStr(output->GetConfig().path));
  EXPECT_EQ(record_->StartStop(false, false), 101);
  ASSERT_TRUE(PumpUntil([&] { return views_.Count("ShowFileListPage") == 1; }));
  ASSERT_EQ(fileList_->getCount(), 1);
  EXPECT_EQ(fileList_->GetItems()[0].path, Utf8ToWideStr(output->GetConfig().path));
}

TEST_F(OutputRecall, EndOfRecordingSettingsForThisRecordingOnlyAreTurnedOff) {
  struct Case {
    int autoStopOn, autoStopScope, endAction, segmentsScope;
    int autoStopAfter, segmentsAfter, endActionAfter;
  };
  const Case cases[] = {
      {0, 1, 2, 1, 0, 0, 0},  // no automatic stop: the end action is not taken
      {1, 2, 0, 2, 1, 1, 0},  // every time: both stay on
      {1, 1, 0, 1, 0, 0, 0},  // this recording only, no action
  };
  NewRecordWithList();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "auto stop " << c.autoStopOn << " scope " << c.autoStopScope);
    setting_->autoStopOn = c.autoStopOn;
    setting_->autoStopScope = c.autoStopScope;
    setting_->endAction = c.endAction;
    setting_->segmentsOn = 1;
    setting_->segmentsScope = c.segmentsScope;
    views_.Clear();
    // The deactivate alone, as a recording that never started a file reports it.
    record_->normalRecall.OnDeactivate(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return views_.Count("ShowFileListPage") == 1; }));
    EXPECT_EQ(setting_->autoStopOn, c.autoStopAfter);
    EXPECT_EQ(setting_->segmentsOn, c.segmentsAfter);
    EXPECT_EQ(EndAction, c.endActionAfter);
  }
}

}  // namespace

namespace {

TEST_F(OutputRecall, SegmentsFollowTheCurrentPathAndEachIsListedInOrderAsItCloses) {
  setting_->segmentsOn = 1;
  setting_->segmentKind = 1;  // by duration
  setting_->segmentDuration = 1000;
  NewRecordWithList();
  ASSERT_EQ(record_->StartStop(true, false), 1);
  IRecOutput* output = record_->curOutput;
  const RecOutputConfig config = output->GetConfig();
  const std::wstring first =
      Utf8ToWideStr(config.segmentFolder + "/" + config.segmentFileName + "_1." + config.extension);
  ASSERT_TRUE(PumpUntil([&] { return !record_->normalRecall.GetCurrentPath().empty(); }));
  EXPECT_EQ(record_->normalRecall.GetCurrentPath(), first);
  ASSERT_TRUE(PumpUntil([&] { return record_->normalRecall.GetCurrentPath() != first; }));  // a segment closed
  // Listed while the recording runs on.
  ASSERT_GE(fileList_->getCount(), 1);
  EXPECT_EQ(fileList_->GetItems()[0].path, first);
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(record_->StartStop(false, false), 101);
  ASSERT_TRUE(PumpUntil([&] { return views_.Count("ShowFileListPage") == 1; }));

  // Every segment on disk, in the order written, once each and as probed; also in the list's file.
  const std::vector<std::filesystem::path> files = OutputFiles();
  ASSERT_GE(files.size(), 2u);
  ASSERT_EQ(fileList_->GetItems().size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].string());
    ExpectItemDescribesFile(fileList_->GetItems()[i], files[i].string(), CheckMedia(files[i].string()));
  }
  EXPECT_EQ(fileList_->GetItems().back().path, record_->normalRecall.GetCurrentPath());
  const CAdapterListFile reloaded(DataPath());
  ASSERT_EQ(reloaded.GetItems().size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(reloaded.GetItems()[i].path, fileList_->GetItems()[i].path);
}

}  // namespace

namespace {

TEST_F(OutputRecall, ShortRecordingsInARowAreEachListedOnceInOrder) {
  NewRecordWithList();
  constexpr int kCycles = 20;
  const std::vector<std::wstring> files = RecordShortOnesInARow(kCycles, true);
  ASSERT_EQ(files.size(), static_cast<std::size_t>(kCycles));
  ASSERT_EQ(fileList_->getCount(), kCycles);
  std::vector<std::wstring> listed;
  for (const FileListItem& item : fileList_->GetItems()) listed.push_back(item.path);
  EXPECT_EQ(listed, files);
}

}  // namespace

namespace {

// The usage report names the builder that recorded the file, also when another mode is current by
// the time the file is handed over.
TEST_F(OutputRecall, TheUsageReportNamesTheRecordingsOwnModeAfterASwitch) {
  NewRecordWithList();
  ASSERT_FALSE(RecordCurrent(500ms).empty());
  ASSERT_EQ(views_.Count("ShowFileListPage"), 0);  // the hand-over has not run yet
  ASSERT_EQ(record_->SwitchMode(kModeKeyVoice), 1);
  ASSERT_TRUE(PumpUntil([&] { return views_.Count("ShowFileListPage") == 1; }));
  EXPECT_EQ(views_.Count("ReportRecordingUsage:" + std::to_string(ModeFullscreen)), 1);
  EXPECT_EQ(views_.Count("ReportRecordingUsage:" + std::to_string(ModeVoice)), 0);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

std::string BytesOfFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under the folder with its bytes, by its name's bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    contents[entry.path().string()] = entry.is_regular_file() ? BytesOfFile(entry.path()) : "<folder>";
  return contents;
}

// Recording folders whose names are bytes that are no UTF-8, as Linux allows: the finished file is
// listed, loaded at the next start, played, renamed and deleted under its own bytes. Beside each,
// a folder named as U+FFFD would spell those bytes holds a file of the same name, which must never
// be touched: a list that read the name as text acted on that folder instead.
TEST_F(OutputRecall, InFoldersNamedInBytesThatAreNoUtf8TheFileIsListedLoadedPlayedRenamedAndDeletedByItsBytes) {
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
    NewRecordWithList();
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

    ASSERT_EQ(fileList_->getCount(), 1);
    EXPECT_EQ(NativeFromWide(fileList_->GetItems()[0].path), file);
    EXPECT_EQ(record_->normalRecall.GetCurrentPath(), fileList_->GetItems()[0].path);
    EXPECT_EQ(fileList_->GetItems()[0].size, FormatFileSize(fs::file_size(file)));
    EXPECT_NE(fileList_->GetItems()[0].date.rfind(L"0000/", 0), 0u) << "the file was not found";
    record_->normalRecall.SetFileList(nullptr);
    record_.reset();
    fileList_.reset();
    EXPECT_NE(BytesOfFile(home_.Root() / "data-info-files.xml").find("path=\"" + file + "\""), std::string::npos);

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
    EXPECT_NE(BytesOfFile(home_.Root() / "data-info-files.xml").find("path=\"" + renamed.string() + "\""),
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
