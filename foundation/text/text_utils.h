#pragma once
// Trimming, splitting, replacing, case and other small text helpers. Stateless; any thread may
// call them (RandomText draws from the system's cryptographic generator).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Removes leading and trailing characters that belong to the set.
std::wstring TrimChars(std::wstring_view text, std::wstring_view set);
// Trims blanks, then tabs, then carriage returns, then line feeds, one kind at a time, so
// "\t x" becomes " x".
std::wstring TrimWhiteSpace(std::wstring_view text);
// Narrow forms: the input is read as ANSI and the result written in the OEM code page.
std::string TrimCharsA(std::string_view text, std::string_view set);
std::string TrimWhiteSpaceA(std::string_view text);

// Appends the pieces between separator characters to `out`; empty pieces count, except a
// trailing one. With trimEach every piece, the last included, is trimmed of white space.
void SplitText(std::wstring_view text, std::wstring_view separators, std::vector<std::wstring>& out,
               bool trimEach);
// Appends pieces of `length` characters and the shorter remainder to `out`.
void SplitByLength(std::wstring_view text, std::size_t length, std::vector<std::wstring>& out);

std::wstring ReplaceFirst(std::wstring_view text, std::wstring_view what, std::wstring_view with);
// Replaces every occurrence; inserted text is not searched again.
void ReplaceAll(std::wstring& text, std::wstring_view what, std::wstring_view with);
// Replaces until no occurrence is left, including those that replacements create.
void ReplaceAllRepeated(std::wstring& text, std::wstring_view what, std::wstring_view with);

std::wstring ChangeCase(std::wstring_view text, bool lower);
std::string ChangeCaseA(std::string_view text, bool lower);

// True when the text holds a line feed, carriage return, blank or tab.
bool ContainsWhiteSpace(std::wstring_view text);

// `count` random letters and digits.
std::wstring RandomText(int count);
std::string RandomTextA(int count);
