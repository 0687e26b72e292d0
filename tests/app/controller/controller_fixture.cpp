#include "tests/app/controller/controller_fixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <thread>

#include "app/filelist/FileListItem.h"
#include "app/helpers/display_texts.h"
#include "app/paths/app_data_files.h"
#include "app/paths/app_folders.h"
#include "engine/canvas/CObsVideoHelper.h"
#include "engine/output/IRecOutput.h"
#include "foundation/text/text_convert.h"
#include "tests/engine/output/fixture/first_frame.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/media_check.h"

namespace {
// Screen-sized canvases are composed by the software renderer here: a low frame rate keeps it
// from lagging on a busy machine.
constexpr int kTestFramesPerSecond = 10;
}  // namespace

void ExpectItemDescribesFile(const FileListItem& item, const std::string& file, const MediaCheck& media) {
  EXPECT_EQ(item.path, Utf8ToWideStr(file));
  EXPECT_EQ(item.duration, static_cast<std::uint64_t>(media.duration));
  EXPECT_EQ(item.size, FormatFileSize(std::filesystem::file_size(file)));
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(item.date, FormatFileDate(info.st_mtime));
}

void ControllerOnEngine::SetUp() {
  EngineOnTestDisplay::SetUp();
  if (IsSkipped()) return;
  EnsureAppFolders();
  setting_ = std::make_unique<CFileSetting>();
  ApplyTestSettings(*setting_);
  CObsVideoHelper::GetInstance()->SetFrameRate(kTestFramesPerSecond);
}

void ControllerOnEngine::ApplyTestSettings(CFileSetting& setting) const {
  setting.outDir = Utf8ToWideStr(outDir_.string());
  setting.countdownOn = 0;
  setting.microphoneOn = 0;
  setting.systemSoundOn = 0;
  setting.clickSoundOn = 0;
  setting.hardwareEncoding = 0;
}

void ControllerOnEngine::TearDown() {
  record_.reset();
  EngineOnTestDisplay::TearDown();
}

void ControllerOnEngine::NewRecord() {
  record_.reset();
  record_ = std::make_unique<CBllRecord>(setting_.get());
  record_->CreateModes();
}

std::filesystem::path ControllerOnEngine::ModeFile() const { return std::filesystem::path(WideToUtf8Str(GetModeListDataPath())); }

std::vector<std::filesystem::path> ControllerOnEngine::OutputFiles() const {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(outDir_)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(outDir_)) files.push_back(entry.path());
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
  });
  return files;
}

bool ControllerOnEngine::WaitUntilFinished() {
  IRecOutput* output = Recording().curOutput;
  return Eventually([&] {
    return !output->HasState(IRecOutput::kStateActive) && !output->HasState(IRecOutput::kStateStopping);
  });
}

std::string ControllerOnEngine::RecordCurrent(std::chrono::milliseconds length, const std::function<void()>& meanwhile,
                                              const std::function<void()>& started) {
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(Recording().StartStop(true, false), 1);
  if (started) started();
  IRecOutput* output = Recording().curOutput;
  if (!Eventually([&] { return output->HasState(IRecOutput::kStateActive) && HasTakenAFrame(output); })) {
    ADD_FAILURE() << "the output never became active with a frame";
    return {};
  }
  const auto recording = std::chrono::steady_clock::now();
  const auto end = recording + length;
  if (meanwhile) meanwhile();
  std::this_thread::sleep_until(end);
  const auto stopping = std::chrono::steady_clock::now();
  EXPECT_EQ(Recording().StartStop(false, false), 101);
  lastSpan_ = {SecondsBetween(recording, stopping), SecondsBetween(asked, std::chrono::steady_clock::now())};
  EXPECT_TRUE(WaitUntilFinished());
  const auto files = OutputFiles();
  return files.empty() ? std::string() : files.back().string();
}

std::vector<std::wstring> ControllerOnEngine::RecordShortOnesInARow(int cycles, bool waitForLast) {
  std::vector<std::wstring> files;
  const int shown = views_.Count("ShowFileListPage");
  for (int i = 0; i < cycles; ++i) {
    SCOPED_TRACE(i);
    const std::string file = RecordCurrent(std::chrono::milliseconds(200 + 800 * i / std::max(cycles - 1, 1)));
    if (file.empty()) {
      ADD_FAILURE() << "no file";
      break;
    }
    files.push_back(Utf8ToWideStr(file));
    if ((i + 1 < cycles || waitForLast) &&
        !PumpUntil([&] { return views_.Count("ShowFileListPage") == shown + i + 1; })) {
      ADD_FAILURE() << "the file-list page was not shown";
      break;
    }
  }
  return files;
}
