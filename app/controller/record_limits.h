#pragma once
// When a running recording must stop because of its volume or its limits, as a pure rule of what
// the record bar's tick finds: the rules are tried in this order and the first that fires wins.
//   1. The volume of the current file has 200 MiB or less free: stop, and say so (disk full).
//      A volume that could not be measured is not taken for a full one.
//   2. A GIF has 2 GiB or more written: stop, and say so.
//   3. The size limit (MiB, above 0) is reached by the bytes written.
//   4. The duration limit (ms, above 0) is reached by the seconds recorded.
//
// Threading: pure functions.
#include <cstdint>
#include <optional>

inline constexpr std::uint64_t kLowDiskSpaceBytes = 209715200;  // 200 MiB
inline constexpr std::uint64_t kGifMaxBytes = 2147483648;       // 2 GiB

struct RecordLimitFacts {
  std::optional<std::uint64_t> freeBytes;  // empty when the volume could not be measured
  std::uint64_t writtenBytes = 0;
  bool gif = false;                        // the current file's extension is exactly "gif"
  std::int64_t limitFileSizeMiB = 0;
  std::int64_t limitDurationMs = 0;
  std::int64_t seconds = 0;
};

enum class RecordLimitStop { kNone, kDiskFull, kGifFull, kFileSize, kDuration };

RecordLimitStop FindRecordLimitStop(const RecordLimitFacts& facts);
