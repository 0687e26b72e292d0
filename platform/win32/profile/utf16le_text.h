#pragma once
// Conversions between the program's wide text and UTF-16LE, the encoding of Unicode INI files.
// Characters above U+FFFF travel as surrogate pairs; the stand-ins of bytes that were no UTF-8
// (platform/win32/shell/escaped_bytes.h) as their lone units; any other lone surrogate or an odd
// last byte becomes U+FFFD instead of being dropped. Pure functions; thread-safe.
#include <string>
#include <string_view>

std::wstring DecodeUtf16Le(std::string_view bytes);
std::string EncodeUtf16Le(std::wstring_view text);
