#pragma once
// What the recording options make of a number typed into one of their six boxes: the value read
// as the C runtime reads it (text that is no number reads 0), clamped to the box's range, and
// stored in its unit. Nothing typed is ever refused; an empty box becomes the least value.
//
// Threading: plain functions on values.
#include <cstdint>
#include <string>

#include "app/settings/CFileSetting.h"

// Ranges of the boxes, in the unit they show.
inline constexpr std::int64_t kMaxSegmentMinutes = 720;
inline constexpr std::int64_t kMaxSizeMiB = 3584;
inline constexpr std::int64_t kMaxAutoStopHours = 12;
inline constexpr std::int64_t kMinAutoStopMs = CFileSetting::kMinAutoStopTimeMs;
inline constexpr std::int64_t kMaxAutoStopMs = CFileSetting::kMaxAutoStopTimeMs;
inline constexpr std::int64_t kMsPerMinute = 60000;
inline constexpr std::int64_t kMsPerHour = 3600000;
inline constexpr std::int64_t kBytesPerMiB = 1048576;

// Stores `text` of the box named `box` into the settings; false for a box of no number.
bool CommitNumberBox(const std::wstring& box, const std::wstring& text, CFileSetting& setting);
