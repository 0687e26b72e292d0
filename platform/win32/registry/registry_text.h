#pragma once
// The text forms of the registry store's file: paths and value names with '%', blanks and control
// characters written as %XX (UTF-8 otherwise), value data as lower-case hexadecimal digits. Pure
// functions; thread-safe.
#include <string>
#include <string_view>

std::string EscapeRegistryText(std::wstring_view text);
// Undoes EscapeRegistryText; a '%' without two hexadecimal digits after it stays as it is, and a
// character that does not exist (a surrogate, beyond U+10FFFF) reads as U+FFFD.
std::wstring UnescapeRegistryText(std::string_view text);
std::string HexOfBytes(std::string_view data);
// False for an odd count of digits or a character that is no hexadecimal digit.
bool BytesOfHex(std::string_view hex, std::string& data);
