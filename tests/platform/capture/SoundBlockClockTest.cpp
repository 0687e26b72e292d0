#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/capture/sound_block_clock.h"

namespace {

constexpr std::uint64_t kMs = 1'000'000;
constexpr std::uint64_t kBlock = 20 * kMs;

struct Read {
  std::uint64_t atMs;  // when the read returned
  bool waited;
  std::uint64_t stampMs;  // the block's start
  std::uint64_t queuedMs = 0;  // sound still in the stream once the block was read
};

struct Case {
  const char* name;
  std::vector<Read> reads;
};

TEST(SoundBlockClock, StampsEachBlockWhereItWasCaptured) {
  const Case cases[] = {
      {"blocks arriving in time follow one another",
       {{1000, true, 980}, {1020, true, 1000}, {1041, true, 1020}}},
      {"a late wake-up within the tolerance keeps the blocks in a row",
       {{1000, true, 980}, {1020, true, 1000}, {1090, true, 1020}, {1110, true, 1040}}},
      {"after a stall the blocks that waited follow the last one before it",
       {{1000, true, 980}, {2000, false, 1000}, {2000, false, 1020}, {2001, false, 1040}}},
      {"a read held up in the middle of a burst keeps the row",
       {{1000, true, 980}, {2000, false, 1000}, {2015, true, 1020}, {2015, false, 1040}, {2016, false, 1060}}},
      {"sound lost before blocks that are waited for starts the row again from the third of them",
       {{1000, true, 980}, {1500, true, 1000}, {1520, true, 1020}, {1540, true, 1520}, {1560, true, 1540}}},
      {"a loss the stream's short queue cannot explain starts the row again too",
       {{1000, true, 980}, {1500, true, 1000, 20}, {1520, true, 1020, 20}, {1540, true, 1520, 20}}},
      // 180 ms queued after a stall of the reader: three reads slowed by the scheduler look as if
      // they had waited, then the rest of the backlog comes at once.
      {"reads held up in the middle of a backlog and the rest of it follow the row",
       {{1000, true, 980},
        {1200, true, 1000, 180},
        {1215, true, 1020, 175},
        {1230, true, 1040, 170},
        {1231, false, 1060, 151},
        {1231, false, 1080, 131},
        {1232, false, 1100, 112},
        {1250, true, 1120, 110},
        {1251, false, 1140, 91}}},
      {"a block never begins after it was read, even following a row",
       {{1000, true, 980}, {1005, false, 985}, {1010, false, 990}}},
      {"a first block that was already waiting begins a block before it was read",
       {{1000, false, 980}}},
  };
  for (const Case& c : cases) {
    SoundBlockClock clock;
    for (const Read& r : c.reads)
      EXPECT_EQ(clock.Stamp(r.atMs * kMs, kBlock, r.waited, r.queuedMs * kMs), r.stampMs * kMs) << c.name << ", read at " << r.atMs;
  }
}

TEST(SoundBlockClock, ANewStreamFollowsNothingBefore) {
  SoundBlockClock clock;
  EXPECT_EQ(clock.Stamp(1000 * kMs, kBlock, true, 0), 980 * kMs);
  clock.Reset();
  EXPECT_EQ(clock.Stamp(5000 * kMs, kBlock, false, 0), 4980 * kMs);
}

}  // namespace
