#pragma once
// Comparison of names without regard to case, as Windows compares INI sections, INI keys,
// registry keys and registry value names (every alphabet, not only ASCII). Thread-safe.
#include <string>
#include <string_view>

std::wstring FoldCase(std::wstring_view text);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
