#pragma once
// Decoding of texts in the Chinese (GBK) code page, through iconv, without touching the process's
// locale. Thread-safe.
#include <string>

// False when the bytes are not valid GBK; `out` then holds what was decoded before the fault.
bool DecodeGbk(const std::string& bytes, std::wstring& out);
