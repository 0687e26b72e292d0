#pragma once
// The kit's text type and the small text rules every attribute parser shares.
//
// Threading: pure functions, callable from any thread.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/core/types.h"

namespace SOUI {

// The kit's wide string is the program's text type.
using SStringW = std::wstring;
using SStringT = std::wstring;

std::wstring Utf8ToW(std::string_view text);
std::string WToUtf8(std::wstring_view text);

std::wstring ToLowerW(std::wstring_view text);
std::wstring ToUpperW(std::wstring_view text);
bool EqualNoCase(std::wstring_view a, std::wstring_view b);

// A boolean attribute is false for "0" or "false" (any case) and true otherwise.
bool ParseKitBool(std::wstring_view value);
// Decimal or "0x" hexadecimal, with an optional sign; false when the text is not a number.
bool ParseKitInt(std::wstring_view value, int* out);
// ParseKitInt with a fallback for text that is not a number.
int KitIntOr(std::wstring_view value, int fallback);

std::vector<std::wstring> SplitW(std::wstring_view text, wchar_t sep);
std::wstring TrimW(std::wstring_view text);

// Splits a resource address "TYPE:NAME" at its first colon; without a colon the type is empty
// and the whole text is the name.
std::pair<std::wstring, std::wstring> SplitResName(std::wstring_view address);

}  // namespace SOUI
