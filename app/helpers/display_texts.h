#pragma once
// Sizes and durations as the recorded-file list shows them. Stateless; any thread may call them.
#include <cstdint>
#include <string>

// Two decimals and the largest unit of B, KB, MB, GB, TB (steps of 1024) that keeps the number
// at or above 1: 1536 gives "1.50KB"; TB is the last unit, so 2^50 gives "1024.00TB".
std::wstring FormatFileSize(std::uint64_t bytes);
// "hh:mm:ss" with the hours not wrapped at 24 ("100:00:00"); "未知" for a negative count.
std::wstring FormatDuration(std::int64_t seconds);
