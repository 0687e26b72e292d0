#pragma once
// Conversions between the program's wide text and the narrow encodings of its neighbours.
// The "ANSI" and "OEM" code pages are UTF-8 on this system. Every conversion reads its input up
// to the first NUL character and replaces invalid input by U+FFFD instead of refusing it; on the way
// to UTF-8 the stand-ins of bytes that were no UTF-8 (platform/win32/shell/escaped_bytes.h) become
// those bytes again.
// Each comes as a bool form writing an output argument (left untouched on failure) and a
// by-value form (empty on failure). Stateless; any thread may call them.
#include <exception>
#include <string>
#include <string_view>

bool Utf8ToWide(std::string_view utf8, std::wstring& out);
std::wstring Utf8ToWideStr(std::string_view utf8);

bool WideToUtf8(std::wstring_view wide, std::string& out);
std::string WideToUtf8Str(std::wstring_view wide);
std::string Utf8Str(std::wstring_view wide);

bool AnsiToWide(std::string_view ansi, std::wstring& out);
std::wstring AnsiToWideStr(std::string_view ansi);

bool WideToOem(std::wstring_view wide, std::string& out);
std::string OemStr(std::wstring_view wide);

bool Utf8ToOem(std::string_view utf8, std::string& out);
std::string Utf8ToOemStr(std::string_view utf8);

bool AnsiToUtf8Into(std::string_view ansi, std::string& out);
std::string AnsiToUtf8(std::string_view ansi);

// The exception's what() text, read as ANSI or as UTF-8.
std::wstring ExceptionText(const std::exception& e);
std::wstring ExceptionTextUtf8(const std::exception& e);

// True when the text holds at least one byte of 0x80 or above and its multi-byte sequences are
// complete; pure ASCII counts as not UTF-8 (callers then convert it as ANSI, which keeps ASCII).
bool IsUtf8Text(std::string_view text);
