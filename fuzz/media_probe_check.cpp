// The media probe on damaged files: small files of the common containers, made with the ffmpeg
// program, are damaged in seeded ways (ranges flipped, zeroed, duplicated, cut off) and probed
// one by one. Built with the sanitizers, so a bad read or undefined arithmetic ends the run with
// its report; each probe is bounded, and what it gives is either nothing or a sane record.
// The damaged file being probed stays in ./damaged-media/ when the run ends early.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "engine/media/probe/MCFFMpegFilePlus.h"
#include "tests/engine/media/probe/media_samples.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {

namespace fs = std::filesystem;

constexpr int kCopiesPerSample = 40;
constexpr unsigned kSeed = 24;
constexpr size_t kLongestRange = 512;
// Container headers sit at the start: half of the damage goes into the first bytes.
constexpr size_t kHeadBytes = 4096;
// Far beyond what probing a small file takes on a loaded machine: only a hang reaches it.
constexpr auto kProbeBound = std::chrono::minutes(2);

// Ends the process when a probe does not finish within the bound.
class Watchdog {
 public:
  Watchdog() : thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  void Arm(const std::string& what) {
    std::lock_guard lock(mutex_);
    what_ = what;
    deadline_ = std::chrono::steady_clock::now() + kProbeBound;
    armed_ = true;
    changed_.notify_all();
  }
  void Disarm() {
    std::lock_guard lock(mutex_);
    armed_ = false;
    changed_.notify_all();
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      if (!armed_) {
        changed_.wait(lock);
      } else if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ &&
                 std::chrono::steady_clock::now() >= deadline_) {
        std::fprintf(stderr, "probe did not finish: %s\n", what_.c_str());
        std::abort();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool armed_ = false;
  bool stopping_ = false;
  std::string what_;
  std::chrono::steady_clock::time_point deadline_;
  std::thread thread_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One seeded damage of the file's bytes, and what it was.
std::string Damage(std::string bytes, std::mt19937& random, std::string& what) {
  const size_t region = random() % 2 == 0 ? std::min(bytes.size(), kHeadBytes) : bytes.size();
  const size_t at = random() % region;
  const size_t length = std::min<size_t>(1 + random() % kLongestRange, bytes.size() - at);
  switch (random() % 4) {
    case 0:
      for (size_t i = at; i < at + length; ++i) bytes[i] = static_cast<char>(bytes[i] ^ (1u << (random() % 8)));
      what = "flipped";
      break;
    case 1:
      std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), length, '\0');
      what = "zeroed";
      break;
    case 2:
      bytes.insert(at, bytes.substr(at, length));
      what = "duplicated";
      break;
    default:
      bytes.resize(at);
      what = "cut at " + std::to_string(at);
      return bytes;
  }
  what += " " + std::to_string(length) + " bytes at " + std::to_string(at);
  return bytes;
}

void ExpectSane(const MediaFileInfo& info, MCFFMpegFilePlus& file, const std::string& what) {
  EXPECT_TRUE(std::isfinite(info.duration) && info.duration >= -1) << what << ": duration " << info.duration;
  EXPECT_GE(info.fileSize, 0) << what;
  EXPECT_EQ(info.hasVideo, file.GetVideoStream() != nullptr) << what;
  EXPECT_EQ(info.hasAudio, file.GetAudioStream() != nullptr) << what;
  EXPECT_TRUE(info.video.width >= 0 && info.video.height >= 0 && info.video.frameCount >= 0) << what;
  EXPECT_TRUE(info.audio.sampleRate >= 0 && info.audio.channels >= 0) << what;
  EXPECT_TRUE(std::isfinite(info.audio.duration) && std::isfinite(info.video.duration)) << what;
}

class DamagedMedia : public ::testing::TestWithParam<Sample> {};

TEST_P(DamagedMedia, ProbesToNothingOrASaneRecord) {
  av_log_set_level(AV_LOG_FATAL);  // damaged files make FFmpeg complain about every one of them
  const std::string original = SamplePath(GetParam());
  const std::string bytes = ReadAll(original);
  ASSERT_FALSE(bytes.empty()) << original;
  const fs::path folder = fs::current_path() / "damaged-media";
  fs::create_directories(folder);
  std::mt19937 random(kSeed + static_cast<unsigned>(GetParam()));
  Watchdog watchdog;
  int described = 0;
  for (int copy = 0; copy < kCopiesPerSample; ++copy) {
    std::string what;
    const std::string damaged = Damage(bytes, random, what);
    const fs::path path = folder / (std::to_string(copy) + "-" + fs::path(original).filename().string());
    std::ofstream(path, std::ios::binary) << damaged;
    what = path.string() + " (" + what + ")";
    watchdog.Arm(what);
    MCFFMpegFilePlus file;
    const auto info = file.ProbeMediaFile(path.c_str());
    watchdog.Disarm();
    if (info) {
      ExpectSane(*info, file, what);
      ++described;
    }
    if (!HasFailure()) fs::remove(path);
  }
  // Most damage leaves a file that still describes itself; all of them failing would mean the
  // probe was never reached.
  EXPECT_GT(described, 0);
}

INSTANTIATE_TEST_SUITE_P(Containers, DamagedMedia,
                         ::testing::Values(Sample::kMp4H264Aac, Sample::kMkvVp9Opus, Sample::kFlvFlv1Mp3,
                                           Sample::kAviMjpegPcm, Sample::kMp3));

}  // namespace
