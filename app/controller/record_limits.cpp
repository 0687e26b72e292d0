#include "app/controller/record_limits.h"

namespace {

constexpr std::uint64_t kBytesPerMiB = 1048576;

}  // namespace

RecordLimitStop FindRecordLimitStop(const RecordLimitFacts& facts) {
  if (facts.freeBytes && *facts.freeBytes <= kLowDiskSpaceBytes) return RecordLimitStop::kDiskFull;
  if (facts.gif && facts.writtenBytes >= kGifMaxBytes) return RecordLimitStop::kGifFull;
  if (facts.limitFileSizeMiB > 0 &&
      facts.writtenBytes >= static_cast<std::uint64_t>(facts.limitFileSizeMiB) * kBytesPerMiB)
    return RecordLimitStop::kFileSize;
  if (facts.limitDurationMs > 0 && facts.seconds * 1000 >= facts.limitDurationMs) return RecordLimitStop::kDuration;
  return RecordLimitStop::kNone;
}
