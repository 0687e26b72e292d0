#pragma once
// Millisecond durations as "hh-mm-ss.mmm" texts (hours not wrapped at 24). Stateless; any thread
// may call them.
#include <string>

std::wstring FormatDurationMs(unsigned int ms);
std::string FormatDurationMsA(unsigned int ms);
// The duration between two millisecond counts, in either order.
std::wstring FormatSpan(unsigned int first, unsigned int second);
std::string FormatSpanA(unsigned int first, unsigned int second);
