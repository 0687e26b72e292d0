#pragma once
// The older file object's console messages: each names the source file and line that reports it,
// so `format` ends in "%s %d".
#include <cstdio>

#define MC_FILE_MESSAGE(format) std::printf(format, __FILE__, __LINE__)
