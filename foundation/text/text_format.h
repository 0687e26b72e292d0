#pragma once
// printf-style formatting into wide text. Formats use the C library's wide printf rules: "%ls"
// for a wide string argument, "%s" for a narrow (UTF-8) one. Numbers always use '.' as the
// decimal point, whatever the process locale says. Stateless; any thread may call them.
#include <cstdarg>
#include <string>

// The formatted text; empty when the format or an argument cannot be formatted.
std::wstring FormatW(const wchar_t* format, ...);
std::wstring VFormatW(const wchar_t* format, va_list args);

// "ErrorCode:%u" with the code.
std::wstring ErrorCodeText(unsigned int code);
