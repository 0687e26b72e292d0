#include "dialogs/settings/click_color.h"

#include <cwchar>

namespace {

constexpr unsigned kRgbMask = 0x00FFFFFFu;

int Byte(int color, int shift) { return static_cast<int>((static_cast<unsigned>(color) >> shift) & 0xFFu); }

}  // namespace

std::wstring ClickColorAttribute(int color) {
  wchar_t text[32];
  std::swprintf(text, std::size(text), L"rgba(%d,%d,%d,%d)", Byte(color, 0), Byte(color, 8), Byte(color, 16),
                Byte(color, 24));
  return text;
}

int MergePickedColor(int stored, SOUI::COLORREF picked) {
  return static_cast<int>((static_cast<unsigned>(stored) & ~kRgbMask) | (static_cast<unsigned>(picked) & kRgbMask));
}
