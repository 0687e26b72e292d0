#include "engine/media/util/mc_text.h"

#include "foundation/text/text_convert.h"

std::wstring MCUtf8ToWide(std::string text) { return Utf8ToWideStr(text); }

// The OEM code page is UTF-8 here, as the ANSI one is.
std::wstring MCOemToWide(std::string text) { return AnsiToWideStr(text); }

std::string MCWideToUtf8(std::wstring text) { return WideToUtf8Str(text); }

std::string MCWideToOem(std::wstring text) { return OemStr(text); }

std::string MCUtf8ToOem(std::string text) { return Utf8ToOemStr(text); }

std::string MCOemToUtf8(std::string text) { return MCWideToUtf8(MCOemToWide(std::move(text))); }
