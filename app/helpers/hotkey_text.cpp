#include "app/helpers/hotkey_text.h"

std::wstring HotkeyTipText(const std::wstring& description) {
  std::wstring text;
  bool partStart = true;
  for (const wchar_t c : description) {
    if (c == L' ') continue;
    text += partStart && c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    partStart = c == L'+';
  }
  return text;
}
