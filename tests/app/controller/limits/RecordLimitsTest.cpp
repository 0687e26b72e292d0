#include "app/controller/record_limits.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t kMiB = 1048576;
constexpr std::uint64_t kPlentyFree = 100ull * 1024 * kMiB;

struct LimitCase {
  const char* what;
  RecordLimitFacts facts;
  RecordLimitStop stop;
};

RecordLimitFacts Facts(std::optional<std::uint64_t> freeBytes, std::uint64_t written, bool gif, int sizeMiB,
                       int durationMs, std::int64_t seconds) {
  return RecordLimitFacts{freeBytes, written, gif, sizeMiB, durationMs, seconds};
}

TEST(RecordLimits, TheFirstRuleThatFiresDecides) {
  using enum RecordLimitStop;
  const LimitCase cases[] = {
      {"exactly 200 MiB free", Facts(kLowDiskSpaceBytes, 0, false, 0, 0, 0), kDiskFull},
      {"one byte more", Facts(kLowDiskSpaceBytes + 1, 0, false, 0, 0, 0), kNone},
      {"nothing free", Facts(0, 0, false, 0, 0, 0), kDiskFull},
      {"a volume that cannot be measured", Facts(std::nullopt, 0, false, 0, 0, 0), kNone},
      {"unmeasured, the limits still count", Facts(std::nullopt, 10 * kMiB, false, 10, 0, 0), kFileSize},
      {"a GIF at exactly 2 GiB", Facts(kPlentyFree, kGifMaxBytes, true, 0, 0, 0), kGifFull},
      {"a GIF one byte short", Facts(kPlentyFree, kGifMaxBytes - 1, true, 0, 0, 0), kNone},
      {"a GIF at 2 GiB on a full disk", Facts(kLowDiskSpaceBytes, kGifMaxBytes, true, 0, 0, 0), kDiskFull},
      {"2 GiB of another kind", Facts(kPlentyFree, kGifMaxBytes, false, 0, 0, 0), kNone},
      {"size limit reached", Facts(kPlentyFree, 50 * kMiB, false, 50, 0, 0), kFileSize},
      {"size limit one byte short", Facts(kPlentyFree, 50 * kMiB - 1, false, 50, 0, 0), kNone},
      {"2048 MiB limit reached", Facts(kPlentyFree, 2048 * kMiB, false, 2048, 0, 0), kFileSize},
      {"2048 MiB limit not yet", Facts(kPlentyFree, 2047 * kMiB, false, 2048, 0, 0), kNone},
      {"4096 MiB limit reached", Facts(kPlentyFree, 4096 * kMiB, false, 4096, 0, 0), kFileSize},
      {"4096 MiB limit at the 32-bit wrap", Facts(kPlentyFree, 1, false, 4096, 0, 0), kNone},
      {"size before time", Facts(kPlentyFree, 50 * kMiB, false, 50, 1000, 5), kFileSize},
      {"time when the size is not reached", Facts(kPlentyFree, 1, false, 50, 10000, 10), kDuration},
      {"time limit one second short", Facts(kPlentyFree, 0, false, 0, 10000, 9), kNone},
      {"time limit not a whole second", Facts(kPlentyFree, 0, false, 0, 10500, 10), kNone},
      {"zero limits never stop", Facts(kPlentyFree, 100ull * 1024 * kMiB, false, 0, 0, 1000000), kNone},
  };
  for (const LimitCase& c : cases) EXPECT_EQ(FindRecordLimitStop(c.facts), c.stop) << c.what;
}

}  // namespace
