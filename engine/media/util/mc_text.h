#pragma once
// The media classes' text conversions. Everything handed to FFmpeg is UTF-8; other narrow text
// is read in the OEM code page, which is UTF-8 on this system. Narrow sources are read up to
// their first zero byte; invalid input becomes replacement characters. Stateless; any thread.
#include <string>

std::wstring MCUtf8ToWide(std::string text);
std::wstring MCOemToWide(std::string text);
std::string MCWideToUtf8(std::wstring text);
std::string MCWideToOem(std::wstring text);
std::string MCUtf8ToOem(std::string text);
std::string MCOemToUtf8(std::string text);
