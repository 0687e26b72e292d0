#include "platform/win32/core/wide_numbers.h"

#include <climits>
#include <cwctype>

long long _wtoll(const wchar_t* text) {
  if (!text) return 0;
  while (std::iswspace(static_cast<wint_t>(*text))) ++text;
  const bool negative = *text == L'-';
  if (*text == L'-' || *text == L'+') ++text;
  // Read as a negative number, whose range holds the positive one: the least value reads without
  // saturating.
  long long value = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) {
    const int digit = *text - L'0';
    if (value < (LLONG_MIN + digit) / 10) return negative ? LLONG_MIN : LLONG_MAX;
    value = value * 10 - digit;
  }
  if (!negative && value == LLONG_MIN) return LLONG_MAX;
  return negative ? value : -value;
}

int _wtoi(const wchar_t* text) {
  const long long value = _wtoll(text);
  if (value < INT_MIN) return INT_MIN;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}
