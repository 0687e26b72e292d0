#pragma once
// The older transcoders' diagnostics: they go to standard error; a format that ends in "%s %d"
// names the reporting source file and line.
#include <cstdio>
#include <string>

#define MC_LEGACY_MESSAGE(format) std::fprintf(stderr, format, __FILE__, __LINE__)

// FFmpeg's text for a result code.
std::string LegacyErrorText(int code);

// A message whose one "%s" is FFmpeg's text for `code`.
void LegacyCodeMessage(const char* format, int code);
