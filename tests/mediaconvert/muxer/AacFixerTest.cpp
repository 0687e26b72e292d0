#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/media/fixers/IFmtBugfixer.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/muxer/muxer_media.h"

namespace {

constexpr std::int64_t kFrameMicrosAt44100 = 23220;  // 1024 samples, rounded up

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Offset of the ADTS frame `index`, walking the headers' frame lengths from the start.
size_t FrameOffset(const std::string& bytes, int index) {
  size_t offset = 0;
  for (int i = 0; i < index; ++i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(bytes[offset + at]); };
    offset += static_cast<size_t>(((byte(3) & 3) << 11) | (byte(4) << 3) | (byte(5) >> 5));
  }
  return offset;
}

// The durations the fixer finds for `path`, opened as FFmpeg opens it.
struct Fixed {
  bool fixed;
  std::int64_t duration;
  std::int64_t streamDuration;
};

Fixed FixAdts(const std::string& path) {
  InputFile input(path);
  if (!input.context) return {false, 0, 0};
  auto fixer = CreateFmtBugfixer(input.context->iformat->name);
  if (!fixer) return {false, 0, 0};
  const bool fixed = fixer->FixFile(input.context);
  const AVStream* stream = input.context->streams[0];
  return {fixed, input.context->duration, av_rescale_q(stream->duration, stream->time_base, AV_TIME_BASE_Q)};
}

TEST(AacFixer, TwoMinutesOfAdtsLastExactlyTheirFrames) {
  TempFolder folder;
  const std::string path = folder.File("two minutes.aac");
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "sine=sample_rate=44100", "-t", "120", "-c:a", "aac", "-f", "adts", path}));
  const std::vector<std::int64_t> frames = CountPackets(path);
  ASSERT_EQ(frames.size(), 1u);
  ASSERT_GT(frames[0], 5000);

  const Fixed result = FixAdts(path);
  EXPECT_TRUE(result.fixed);
  EXPECT_EQ(result.duration, frames[0] * kFrameMicrosAt44100);
  EXPECT_NEAR(static_cast<double>(result.streamDuration), static_cast<double>(result.duration), 1.0);
}

TEST(AacFixer, DamagedFrameLengthEndsTheCount) {
  TempFolder folder;
  const std::string path = folder.File("sound.aac");
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "sine=sample_rate=44100", "-t", "3", "-c:a", "aac", "-f", "adts", path}));
  const std::string bytes = ReadAll(path);
  constexpr int kDamaged = 40;

  struct Case {
    const char* name;
    int length;  // written into frame kDamaged's header
  };
  // A length that does not step past the header would read the same header for ever.
  for (const Case c : {Case{"zero length", 0}, Case{"shorter than its header", 6}}) {
    std::string damaged = bytes;
    const size_t at = FrameOffset(damaged, kDamaged);
    damaged[at + 3] = static_cast<char>((damaged[at + 3] & ~3) | ((c.length >> 11) & 3));
    damaged[at + 4] = static_cast<char>((c.length >> 3) & 0xFF);
    damaged[at + 5] = static_cast<char>(((c.length & 7) << 5) | (damaged[at + 5] & 0x1F));
    const std::string copy = folder.File("damaged.aac");
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << damaged;

    const Fixed result = FixAdts(copy);
    EXPECT_TRUE(result.fixed) << c.name;
    EXPECT_EQ(result.duration, kDamaged * kFrameMicrosAt44100) << c.name;
  }
}

}  // namespace
