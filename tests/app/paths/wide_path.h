#pragma once
// The program's wide form of a path the tests built with std::filesystem.
#include <filesystem>
#include <string>

#include "platform/win32/shell/native_text.h"

inline std::wstring Wide(const std::filesystem::path& path) { return WideFromNative(path.string()); }
