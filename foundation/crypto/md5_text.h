#pragma once
// MD5 digests as hexadecimal text (32 characters). Stateless; any thread may call them.
#include <cstddef>
#include <string>

std::string Md5HexOfBuffer(const void* bytes, std::size_t length, bool lower);
std::string Md5HexOfText(const char* text, bool lower);
// The digest of the text's OEM (here UTF-8) bytes.
std::wstring Md5HexOfWide(const std::wstring& text, bool lower);
