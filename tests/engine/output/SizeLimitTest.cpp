// Limits by size, recorded from the test screen through libobs while it shows noise that changes
// at every step: pictures that cost many bytes each, so that the frames still inside the encoder
// when a limit is near hold a good part of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/output/IRecOutput.h"
#include "engine/singleton/CObsEngine.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/output/fixture/RecallLog.h"
#include "tests/engine/output/fixture/recording.h"
#include "tests/support/media_check.h"
#include "tests/support/noise_window.h"
#include "tests/support/screen_lock.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMiB = 1024 * 1024;

class SizeLimits : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(noise_.IsShown());
    task_ = MakeRecordedTask();
    output_ = CObsEngine::GetInstance()->CreateOutput();
    ASSERT_NE(output_, nullptr);
    output_->recall = &recall_;
  }
  void TearDown() override {
    if (output_) CObsEngine::GetInstance()->DestroyOutput(&output_);
    task_.reset();
    EngineOnTestDisplay::TearDown();
  }

  // The finished files in the order they were announced.
  std::vector<std::string> Files() {
    std::vector<std::string> files;
    for (const RecallEvent& e : recall_.Events())
      if (e.name == "OnSegmentFinished" || e.name == "OnFileFinished") files.push_back(e.file);
    return files;
  }

  ScreenLock screen_;
  NoiseWindow noise_;
  TempFolder folder_;
  RecallLog recall_;
  std::unique_ptr<CObsRecTask> task_;
  IRecOutput* output_ = nullptr;
};

TEST_F(SizeLimits, AStopBySizeEndsTheFileWithinItsSize) {
  constexpr std::int64_t kLimitMiB = 2;
  RecOutputConfig c = FileConfig(folder_.File("limited.mp4"));
  c.limitFileSize = kLimitMiB;
  ASSERT_TRUE(output_->SetConfig(c));
  ASSERT_TRUE(output_->Start());
  ASSERT_TRUE(recall_.WaitFor("OnDeactivate"));
  ASSERT_TRUE(recall_.WaitFor("OnFileFinished"));
  const std::uintmax_t size = fs::file_size(c.path);
  std::printf("a stop at %lld MiB: %ju bytes (%.1f %% of it)\n", static_cast<long long>(kLimitMiB), size,
              100.0 * static_cast<double>(size) / static_cast<double>(kLimitMiB * kMiB));
  EXPECT_LE(size, kLimitMiB * kMiB);
  // It fills the size it was given, but for the end of the picture and its sound.
  EXPECT_GE(size, kLimitMiB * kMiB * 9 / 10);
  const MediaCheck m = CheckMedia(c.path);
  ASSERT_TRUE(m.opened);
  EXPECT_EQ(m.decodeErrors, 0);
  EXPECT_GT(m.videoFrames, 0);
  EXPECT_NEAR(m.audioEnd, m.videoEnd, 0.1) << "the sound does not end with the picture";
}

TEST_F(SizeLimits, SizeSegmentsStayWithinATenthOfTheirSize) {
  constexpr std::int64_t kSegmentMiB = 1;
  constexpr int kFullSegments = 4;
  RecOutputConfig c = FileConfig(folder_.File("sized_1.mp4"));
  c.segmentFolder = folder_.Path() + "/";
  c.segmentFileName = "sized";
  c.extension = "mp4";
  c.segmentFileSize = kSegmentMiB;
  ASSERT_TRUE(output_->SetConfig(c));
  ASSERT_TRUE(output_->Start());
  ASSERT_TRUE(recall_.WaitFor("OnSegmentFinished", kFullSegments));
  ASSERT_TRUE(output_->Stop(false));
  ASSERT_TRUE(recall_.WaitFor("OnDeactivate"));
  ASSERT_TRUE(recall_.WaitFor("OnFileFinished"));
  const std::vector<std::string> files = Files();
  ASSERT_GT(files.size(), static_cast<size_t>(kFullSegments));
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    const std::uintmax_t size = fs::file_size(files[i]);
    std::printf("segment %zu: %ju bytes (%.1f %% of its size)\n", i + 1, size,
                100.0 * static_cast<double>(size) / static_cast<double>(kSegmentMiB * kMiB));
    EXPECT_LE(size, kSegmentMiB * kMiB * 11 / 10);
    // The last one ends with the recording, wherever that comes.
    if (i + 1 < files.size()) EXPECT_GE(size, kSegmentMiB * kMiB * 9 / 10);
    const MediaCheck m = CheckMedia(files[i]);
    EXPECT_TRUE(m.opened);
    EXPECT_EQ(m.decodeErrors, 0);
  }
}

}  // namespace
