#include "ui/paint/paint_tool_rules.h"

namespace SOUI {
namespace {

constexpr PaintSize kSizes[kSizeIndexCount] = {{2, 16}, {4, 32}, {6, 48}};
constexpr const wchar_t* kSizeWords[kSizeIndexCount] = {L"min", L"medium", L"max"};

bool ValidIndex(int index) { return index >= 0 && index < kSizeIndexCount; }

}  // namespace

bool PaintSizeFor(int index, PaintSize* size) {
  if (!ValidIndex(index)) return false;
  *size = kSizes[index];
  return true;
}

std::wstring SizeButtonSkin(bool textMode, int index) {
  if (!ValidIndex(index)) return std::wstring();
  return std::wstring(textMode ? L"ptd_btn_text_size_" : L"ptd_btn_pen_size_") + kSizeWords[index];
}

std::wstring SizeButtonClass(bool textMode, int id) {
  if (!ValidIndex(id)) return std::wstring();
  return std::wstring(textMode ? L"ptdcls_font_size_" : L"ptdcls_pen_size_") + kSizeWords[id];
}

int PopupGap(int scale) { return static_cast<int>(scale * 2 / 100.0 + 0.5); }

CRect PopupRectLeftOf(const CRect& toolBar, CSize size, int scale) {
  const int right = toolBar.left - PopupGap(scale);
  return CRect(right - size.cx, toolBar.bottom - size.cy, right, toolBar.bottom);
}

}  // namespace SOUI
