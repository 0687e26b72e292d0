#pragma once
// The program's wide texts at the boundary to Linux calls, which take UTF-8 (file names, argument
// vectors, environment). Thread-safe (no state).
#include <string>

std::string NativeFromWide(const std::wstring& text);
std::wstring WideFromNative(const std::string& text);
