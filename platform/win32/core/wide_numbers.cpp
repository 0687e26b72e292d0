#include "platform/win32/core/wide_numbers.h"

#include <climits>
#include <cwctype>

int _wtoi(const wchar_t* text) {
  if (!text) return 0;
  while (std::iswspace(static_cast<wint_t>(*text))) ++text;
  const bool negative = *text == L'-';
  if (*text == L'-' || *text == L'+') ++text;
  // Read as a negative number, whose range holds the positive one: INT_MIN reads without saturating.
  long long value = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) {
    value = value * 10 - (*text - L'0');
    if (value < INT_MIN) return negative ? INT_MIN : INT_MAX;
  }
  if (!negative && value == INT_MIN) return INT_MAX;
  return static_cast<int>(negative ? value : -value);
}
