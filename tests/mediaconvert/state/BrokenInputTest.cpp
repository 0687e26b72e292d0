// Inputs and outputs that cannot be converted end the run with a negative code and a record
// naming the failing operation; damaged data still converts, or ends, but never crashes or hangs.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/support/media_check.h"

namespace {

using Bytes = std::vector<char>;

Bytes ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Bytes RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(count);
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

struct BrokenRow {
  const char* name;
  // Makes the input in the folder and names input and output.
  std::function<void(const TempFolder&, std::string& input, std::string& output)> make;
  const char* function;
};

void GoodInput(const TempFolder& folder, std::string& input) {
  input = folder.File("in.mp4");
  ASSERT_TRUE(MakeSyncInput(input));
}

const BrokenRow kBroken[] = {
    {"MissingInput",
     [](const TempFolder& folder, std::string& input, std::string& output) {
       input = folder.File("missing.mp4");
       output = folder.File("out.mp4");
     },
     "MCDeMuxerBase::InitDeMuxer"},
    {"EmptyInput",
     [](const TempFolder& folder, std::string& input, std::string& output) {
       input = folder.File("empty.mp4");
       WriteBytes(input, {});
       output = folder.File("out.mp4");
     },
     "MCDeMuxerBase::InitDeMuxer"},
    {"TextNamedMp4",
     [](const TempFolder& folder, std::string& input, std::string& output) {
       input = folder.File("text.mp4");
       const std::string text = "This is a note, not a film.\n";
       WriteBytes(input, Bytes(text.begin(), text.end()));
       output = folder.File("out.mp4");
     },
     "MCDeMuxerBase::InitDeMuxer"},
    {"HalfAnMp4",
     [](const TempFolder& folder, std::string& input, std::string& output) {
       GoodInput(folder, input);
       Bytes bytes = ReadBytes(input);
       bytes.resize(bytes.size() / 2);
       input = folder.File("half.mp4");
       WriteBytes(input, bytes);
       output = folder.File("out.mp4");
     },
     "MCDeMuxerBase::InitDeMuxer"},
    {"RandomBytes",
     [](const TempFolder& folder, std::string& input, std::string& output) {
       input = folder.File("random.bin");
       WriteBytes(input, RandomBytes(65536, 7));
       output = folder.File("out.mp4");
     },
     "MCDeMuxerBase::InitDeMuxer"},
    {"UnknownOutputExtension",
     [](const TempFolder& folder, std::string& input, std::string& output) {
       GoodInput(folder, input);
       output = folder.File("out.nosuchformat");
     },
     "MCMuxerBase::InitOutputFmt"},
    {"MissingOutputFolder",
     [](const TempFolder& folder, std::string& input, std::string& output) {
       GoodInput(folder, input);
       output = folder.File("no/such/folder/out.mp4");
     },
     "MCMuxerBase::WriteHead"},
};

class BrokenInputs : public testing::TestWithParam<BrokenRow> {};

TEST_P(BrokenInputs, EndWithANegativeCodeNamingTheFailure) {
  TempFolder folder;
  std::string input, output;
  GetParam().make(folder, input, output);
  if (HasFatalFailure()) return;
  const RunOutcome outcome = Convert(input, output, MCConvertJob{});
  EXPECT_LT(outcome.code, 0);
  EXPECT_EQ(outcome.error.code, outcome.code);
  EXPECT_EQ(outcome.error.functionName, GetParam().function);
  EXPECT_FALSE(outcome.error.errorText.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenInputs, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<BrokenRow>& info) { return std::string(info.param.name); });

// Runs a conversion while a watchdog waits; a run still going after the watchdog's generous
// wait is stopped and reported as hung. Not a speed check.
class Watchdog {
 public:
  explicit Watchdog(MCStateContext& context)
      : thread_([this, &context] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, std::chrono::seconds(120), [this] { return finished_; })) {
            hung_ = true;
            context.Abort();
          }
        }) {}
  ~Watchdog() { Finish(); }
  void Finish() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  bool Hung() const { return hung_; }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  bool hung_ = false;
  std::thread thread_;
};

TEST(ConverterFailure, APictureChainThatCannotBeRebuiltEndsTheRun) {
  TempFolder folder;
  const std::string logo = folder.File("logo.png");
  const std::string input = folder.File("in.ts");
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "color=blue:size=32x32", "-frames:v", "1", logo}));
  // The pictures change size half-way, so the chain is built again with the logo then gone.
  Bytes joined;
  for (const char* size : {"320x240", "160x120"}) {
    const std::string part = folder.File(std::string("part") + size + ".ts");
    ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", std::string("testsrc2=rate=25:size=") + size, "-t", "1", "-c:v",
                           "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", part}));
    const Bytes bytes = ReadBytes(part);
    joined.insert(joined.end(), bytes.begin(), bytes.end());
  }
  WriteBytes(input, joined);
  MCConvertJob job;
  job.effects.logoOn = true;
  job.effects.logoPictureFile = logo;
  TraceHook trace([&logo](MCStateContext&, int call) {
    if (call == 2) std::filesystem::remove(logo);
  });
  const RunOutcome outcome = Convert(input, folder.File("out.mp4"), job, &trace);
  EXPECT_LT(outcome.code, 0);
  EXPECT_EQ(outcome.error.functionName, "MCImageConvertBase::ConfigureFilter");
}

TEST(DamagedData, OverwrittenMiddleStillConvertsIntoAPlayableFile) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  const std::string damaged = folder.File("damaged.mp4");
  const std::string output = folder.File("out.mkv");
  ASSERT_TRUE(MakeSyncInput(input, {"-movflags", "+faststart"}));
  Bytes bytes = ReadBytes(input);
  const Bytes noise = RandomBytes(bytes.size() / 5, 11);
  std::copy(noise.begin(), noise.end(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() * 2 / 5));
  WriteBytes(damaged, bytes);
  MCConvertJob job;
  job.streamCopyAllowed = false;
  const RunOutcome outcome = Convert(damaged, output, job);
  ASSERT_EQ(outcome.code, 0) << outcome.error.functionName << ": " << outcome.error.errorText;
  const MediaCheck media = CheckMedia(output);
  EXPECT_TRUE(media.opened);
  EXPECT_EQ(media.decodeErrors, 0);
  EXPECT_GT(media.videoFrames, 25);
  EXPECT_TRUE(media.hasAudio);
}

TEST(DamagedData, FlippedBytesEndWithACodeWithoutCrashOrHang) {
  TempFolder folder;
  const std::string input = folder.File("small.mp4");
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25", "-f", "lavfi", "-i",
                         "sine=frequency=440:sample_rate=22050", "-t", "0.4", "-c:v", "libx264", "-preset",
                         "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", input}));
  const Bytes original = ReadBytes(input);
  MCConvertJob job;
  job.hardwareEncoding = false;
  job.streamCopyAllowed = false;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::mt19937 random(seed);
    Bytes bytes = original;
    for (int flip = 0; flip < 12; ++flip) bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
    const std::string damaged = folder.File("flipped.mp4");
    const std::string output = folder.File("out.mkv");
    WriteBytes(damaged, bytes);
    std::filesystem::remove(output);
    MCStateContext context(job, damaged, output);
    ConvertHook hook(nullptr);
    context.SetHook(&hook);
    Watchdog watchdog(context);
    context.Run();
    watchdog.Finish();
    EXPECT_FALSE(watchdog.Hung()) << "seed " << seed;
  }
}

}  // namespace
