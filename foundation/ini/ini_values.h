#pragma once
// The text forms of the INI files' values: the C runtime's wide conversions (leading blanks and a
// sign allowed, reading stops at the first other character, no number gives 0, out-of-range
// integers are clamped) and the list trimming of the INI files. Independent of the process locale.
// Pure functions; thread-safe.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

int ParseIntText(const std::wstring& text);
std::int64_t ParseInt64Text(const std::wstring& text);
double ParseDoubleText(const std::wstring& text);

// Cuts the text at every character of the delimiter set and trims each piece (TrimListPiece).
std::vector<std::wstring> SplitListText(std::wstring_view text, std::wstring_view delimiters);
// Removes leading and trailing blanks, then tabs, then carriage returns, then line feeds, one
// character kind per pass: a kind uncovered by a later pass stays.
std::wstring TrimListPiece(std::wstring_view piece);
