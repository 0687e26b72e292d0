#pragma once
// Mode keys are ordered by their UTF-16 code units (unsigned, first difference decides, the
// shorter text first), as the mode list file has always been written. A wide character here holds
// a whole code point, so characters beyond the basic plane sort as their surrogate pairs would.
#include <string>

struct Utf16KeyLess {
  bool operator()(const std::wstring& a, const std::wstring& b) const;
};
