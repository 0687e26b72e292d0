#pragma once
// The C runtime's wide-text number reading the program relies on: leading white space, an
// optional sign, then decimal digits up to the first other character. A value beyond the int
// range reads as its type's greatest or least value, as the runtime does, instead of overflowing.
//
// Threading: plain functions on values.
#include <string>

int _wtoi(const wchar_t* text);
inline int _wtoi(const std::wstring& text) { return _wtoi(text.c_str()); }
long long _wtoll(const wchar_t* text);
inline long long _wtoll(const std::wstring& text) { return _wtoll(text.c_str()); }
