#include "ui/keystroke/key_text_style.h"

#include "platform/kit/render/kit_color.h"

namespace {

constexpr int kPreviewPointSize = 20;

const wchar_t* Flag(bool on) { return on ? L"1" : L"0"; }

}  // namespace

SOUI::COLORREF KeyLineBackground(DWORD colorBkgnd, float alphaBkgnd) {
  const int alpha = static_cast<int>((colorBkgnd >> 24) & 0xFF) & static_cast<int>(255 - alphaBkgnd * 255);
  return SOUI::RGBA(static_cast<int>((colorBkgnd >> 16) & 0xFF), static_cast<int>((colorBkgnd >> 8) & 0xFF),
                    static_cast<int>(colorBkgnd & 0xFF), alpha & 0xFF);
}

SOUI::COLORREF KeyLineTextColor(DWORD rgbColors) {
  return SOUI::RGBA(static_cast<int>(rgbColors & 0xFF), static_cast<int>((rgbColors >> 8) & 0xFF),
                    static_cast<int>((rgbColors >> 16) & 0xFF), 0xFF);
}

int ApplyKeyTextStyle(SOUI::SWindow* text, const CFileKeyboard& style, bool preview) {
  if (!text) return -1;
  text->GetStyle().crBkgnd = KeyLineBackground(style.colorBkgnd, style.alphaBkgnd);
  text->GetStyle().crText[0] = KeyLineTextColor(style.chooseFont.rgbColors);
  const LOGFONTW& f = style.logFont;
  const int size = preview ? kPreviewPointSize : style.chooseFont.iPointSize / 10;
  std::wstring font = L"face:" + std::wstring(f.lfFaceName) + L",bold:" +
                      Flag((style.chooseFont.nFontType & BOLD_FONTTYPE) != 0) + L",italic:" + Flag(f.lfItalic != 0) +
                      L",strike:" + Flag(f.lfStrikeOut != 0) + L",underline:" + Flag(f.lfUnderline != 0) +
                      L",size:" + std::to_wstring(size);
  text->SetAttribute(L"font", font);
  text->RequestRelayout();
  return 0;
}
