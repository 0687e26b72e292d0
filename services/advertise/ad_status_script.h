#pragma once
// The page calls the program makes with texts of the advertisement module. A text becomes a
// JavaScript string literal in double quotes that no text can leave: quotes, backslashes, control
// characters, the line separators U+2028 and U+2029 and "</" (which would end an inline script
// element) are escaped, so the page's function receives exactly the text.
// Stateless; any thread.
#include <string>

std::wstring JsStringLiteral(const std::wstring& text);
// "adStatus(<literal>)".
std::wstring AdStatusScript(const std::wstring& status);
