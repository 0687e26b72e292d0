// Cancelling a conversion from another thread: the call returns at once, the output path keeps
// what it held, and the same call finishes the whole file later; Stop() or another operation
// drops what the cancelled run had written.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

extern "C" {
#include <libavutil/error.h>
}

#include "mediaconvert/converter/MCConverter.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/converter/converter_media.h"
#include "tests/support/media_check.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kInputSeconds = 10;
constexpr int kInputFrames = 250;
// The run is cancelled once this much of the output is written.
constexpr std::int64_t kCancelAfter = 2'000'000;  // µs
constexpr char kEarlierContent[] = "the file that was here before";

bool IsHidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

int HiddenCount(const std::string& folder) {
  int count = 0;
  for (const std::string& name : FolderEntries(folder)) count += IsHidden(name) ? 1 : 0;
  return count;
}

// Clears the converter's flag from a thread of its own once enough has been written.
class Canceller {
 public:
  Canceller(MCConverter& converter, RecordingProgress& progress) : converter_(converter) {
    progress.onWrite = [this](const ProgressReport& report) {
      if (report.total <= 0 || report.done < kCancelAfter) return;
      std::lock_guard guard(lock_);
      due_ = true;
      wake_.notify_all();
    };
    thread_ = std::thread([this] {
      std::unique_lock guard(lock_);
      wake_.wait(guard, [this] { return due_ || over_; });
      if (over_) return;
      clearedAt = Clock::now();
      cleared = true;
      converter_.keepGoing = false;
    });
  }
  // Called when the conversion has returned.
  void Over() {
    {
      std::lock_guard guard(lock_);
      over_ = true;
      wake_.notify_all();
    }
    thread_.join();
  }

  bool cleared = false;
  Clock::time_point clearedAt;

 private:
  MCConverter& converter_;
  std::mutex lock_;
  std::condition_variable wake_;
  bool due_ = false;
  bool over_ = false;
  std::thread thread_;
};

struct OutputRow {
  const char* name;
  bool fileBefore;
};

class CancelledConversion : public testing::TestWithParam<OutputRow> {};

TEST_P(CancelledConversion, ReturnsAtOnceLeavesTheOutputAloneAndGoesOnToTheWholeFile) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  const std::string output = folder.File("out.mkv");
  ASSERT_TRUE(MakeInput(input, kInputSeconds));
  if (GetParam().fileBefore) WriteWholeFile(output, kEarlierContent);
  MCConverter converter;
  RecordingProgress progress;
  converter.progress = &progress;

  Canceller canceller(converter, progress);
  const int code = converter.Convert(input, output, EncodingJob());
  const Clock::time_point returnedAt = Clock::now();
  canceller.Over();
  progress.onWrite = nullptr;
  ASSERT_TRUE(canceller.cleared);
  EXPECT_LT(returnedAt - canceller.clearedAt, std::chrono::seconds(1));
  EXPECT_EQ(code, AVERROR_EXIT);
  EXPECT_EQ(converter.GetErrorInfo().functionName, "MCStateContext::Abort");
  EXPECT_EQ(progress.Closings(), 0);
  if (GetParam().fileBefore) {
    EXPECT_EQ(ReadWholeFile(output), kEarlierContent);
  } else {
    EXPECT_FALSE(std::filesystem::exists(output));
  }

  converter.keepGoing = true;
  ASSERT_EQ(converter.Convert(input, output, EncodingJob()), 0);
  EXPECT_EQ(progress.Closings(), 1);
  const MediaCheck media = CheckMedia(output);
  EXPECT_EQ(media.videoFrames, kInputFrames);
  EXPECT_EQ(media.decodeErrors, 0);
  EXPECT_NEAR(media.audioSeconds, kInputSeconds, 2 * kInputFrameSeconds);
  EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"in.mp4", "out.mkv"}));
}

INSTANTIATE_TEST_SUITE_P(Table, CancelledConversion,
                         testing::Values(OutputRow{"NothingThereBefore", false}, OutputRow{"AFileThereBefore", true}),
                         [](const testing::TestParamInfo<OutputRow>& info) { return std::string(info.param.name); });

class AfterACancelledRun : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeInput(input_, 4));
    converter_.progress = &progress_;
    // Cancelled in the run's own thread: only what is left afterwards matters here.
    progress_.onWrite = [this](const ProgressReport& report) {
      if (report.total > 0 && report.done >= kCancelAfter) converter_.keepGoing = false;
    };
    ASSERT_EQ(converter_.Convert(input_, folder_.File("first.mkv"), EncodingJob()), AVERROR_EXIT);
    progress_.onWrite = nullptr;
    converter_.keepGoing = true;
    ASSERT_EQ(HiddenCount(folder_.Path()), 1);
  }

  TempFolder folder_;
  const std::string input_ = folder_.File("in.mp4");
  MCConverter converter_;
  RecordingProgress progress_;
};

TEST_F(AfterACancelledRun, StopRemovesWhatItHadWritten) {
  EXPECT_EQ(converter_.Stop(), 0);
  EXPECT_EQ(converter_.GetErrorInfo().code, 0);
  EXPECT_EQ(FolderEntries(folder_.Path()), (std::vector<std::string>{"in.mp4"}));
}

TEST_F(AfterACancelledRun, ACallForAnotherOutputStartsAnewAndDropsIt) {
  ASSERT_EQ(converter_.Convert(input_, folder_.File("second.mkv"), EncodingJob()), 0);
  EXPECT_EQ(CheckMedia(folder_.File("second.mkv")).videoFrames, 100);
  EXPECT_EQ(FolderEntries(folder_.Path()), (std::vector<std::string>{"in.mp4", "second.mkv"}));
}

TEST(FinishedConversion, ACallWithOtherPathsConvertsTheNewFile) {
  TempFolder folder;
  ASSERT_TRUE(MakeInput(folder.File("one.mp4"), 1));
  ASSERT_TRUE(MakeInput(folder.File("two.mp4"), 2));
  MCConverter converter;
  ASSERT_EQ(converter.Convert(folder.File("one.mp4"), folder.File("one.mkv"), EncodingJob()), 0);
  ASSERT_EQ(converter.Convert(folder.File("two.mp4"), folder.File("two.mkv"), EncodingJob()), 0);
  EXPECT_EQ(CheckMedia(folder.File("one.mkv")).videoFrames, 25);
  EXPECT_EQ(CheckMedia(folder.File("two.mkv")).videoFrames, 50);
}

}  // namespace
