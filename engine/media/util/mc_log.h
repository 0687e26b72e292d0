#pragma once
// The media classes' console log: wide printf formats ("%ls" for wide strings), written to the
// stream as UTF-8. Any thread; lines from two threads may interleave.
#include <cstdarg>
#include <cstdio>

void PrintLogW(const wchar_t* format, ...);
void PrintLogFileW(FILE* stream, const wchar_t* format, va_list args);
