#pragma once
// What the recording options make of a number typed into one of their six boxes: the value read
// as the C runtime reads it (text that is no number reads 0), clamped to the box's range, and
// stored in its unit. Nothing typed is ever refused; an empty box becomes the least value.
//
// Threading: plain functions on values.
#include <cstdint>
#include <string>

#include "app/settings/CFileSetting.h"

inline constexpr std::int64_t kMsPerMinute = 60000;
inline constexpr std::int64_t kMsPerHour = 3600000;
inline constexpr std::int64_t kBytesPerMiB = 1048576;

// Ranges of the boxes, in the unit they show: those the settings file holds its values to.
inline constexpr std::int64_t kMaxSegmentMinutes = CFileSetting::kMaxSegmentDurationMs / kMsPerMinute;
inline constexpr std::int64_t kMaxSizeMiB = CFileSetting::kMaxSizeBytes / kBytesPerMiB;
inline constexpr std::int64_t kMaxAutoStopHours = CFileSetting::kMaxAutoStopTimeMs / kMsPerHour;
inline constexpr std::int64_t kMinAutoStopMs = CFileSetting::kMinAutoStopTimeMs;
inline constexpr std::int64_t kMaxAutoStopMs = CFileSetting::kMaxAutoStopTimeMs;
static_assert(CFileSetting::kMinSegmentDurationMs == kMsPerMinute && CFileSetting::kMinSizeBytes == kBytesPerMiB,
              "the boxes' least values, one minute and 1 MiB, are the settings file's");

// Stores `text` of the box named `box` into the settings; false for a box of no number.
bool CommitNumberBox(const std::wstring& box, const std::wstring& text, CFileSetting& setting);
