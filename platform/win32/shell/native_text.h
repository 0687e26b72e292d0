#pragma once
// The program's wide texts at the boundary to Linux calls, which take UTF-8 (file names, argument
// vectors, environment). Bytes that are no UTF-8 come and go as the stand-ins of escaped_bytes.h,
// so a name goes out as the bytes it came in with. Thread-safe (no state).
#include <string>

std::string NativeFromWide(const std::wstring& text);
std::wstring WideFromNative(const std::string& text);
