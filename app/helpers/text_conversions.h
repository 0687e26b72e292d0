#pragma once
// The program's names for the conversions between its wide text (the kit's SStringW is a
// std::wstring) and UTF-8 or the OEM code page, over the foundation's converters. The source is
// never changed. Stateless; any thread may call them.
#include <string>
#include <string_view>

#include "foundation/text/text_convert.h"

inline std::wstring Utf8ToSStringW(std::string_view utf8) { return Utf8ToWideStr(utf8); }
inline std::wstring Utf8StringToWide(std::string_view utf8) { return Utf8ToWideStr(utf8); }
inline std::string WideToUtf8(std::wstring_view wide) { return WideToUtf8Str(wide); }
inline std::string WideStringToUtf8(std::wstring_view wide) { return WideToUtf8Str(wide); }
// The narrow form of the file paths handed to the XML reader (UTF-8 on this system).
inline std::string WideToOem(std::wstring_view wide) { return OemStr(wide); }
