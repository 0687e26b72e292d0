#pragma once
// In-place edits of wide text. Stateless; any thread may call them.
#include <string>

// Only the letters a-z (A-Z) change, whatever the locale says of other characters.
void ToUpperAscii(std::wstring& text);
void ToLowerAscii(std::wstring& text);
// Drops the first character and everything from the last double quote on, so "\"word\"" becomes
// "word". False, with the text unchanged, when it is empty or holds no double quote; otherwise
// true when something is left.
bool StripQuotes(std::wstring& text);
