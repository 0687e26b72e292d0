#include "ui/keystroke/CFileKeyboard.h"

#include <algorithm>
#include <cmath>

#include "app/paths/app_data_files.h"

namespace {

constexpr wchar_t kSectionApp[] = L"APP";
constexpr wchar_t kSectionChooseFont[] = L"CHOOSEFONT";
constexpr wchar_t kSectionLogFont[] = L"LOGFONT";
constexpr wchar_t kSectionColor[] = L"COLOR";
constexpr wchar_t kKeyEnable[] = L"enable";
constexpr wchar_t kKeyPointSize[] = L"iPointSize";
constexpr wchar_t kKeyFontType[] = L"nFontType";
constexpr wchar_t kKeyTextColor[] = L"rgbColors";
constexpr wchar_t kKeyMissingAlignment[] = L"MISSING_ALIGNMENT";
constexpr wchar_t kKeyFaceName[] = L"lfFaceName";
constexpr wchar_t kKeyColorBkgnd[] = L"colorBkgnd";
constexpr wchar_t kKeyAlphaBkgnd[] = L"alphaBkgnd";

constexpr int kDefaultPointSize = 180;
constexpr int kDefaultFontType = 1024;
constexpr int kDefaultTextColor = 0xFFFFFF;
constexpr int kDefaultHeight = -24;
constexpr int kDefaultQuality = 1;
constexpr wchar_t kDefaultFace[] = L"微软雅黑";
constexpr DWORD kDefaultColorBkgnd = 0xFF333333;
constexpr float kDefaultAlphaBkgnd = 0.2f;

// The font record's numbers as the file names them, with their defaults.
template <class Visit>
void ForEachLogFontNumber(LOGFONTW& f, Visit&& visit) {
  visit(L"lfHeight", f.lfHeight, kDefaultHeight);
  visit(L"lfWidth", f.lfWidth, 0);
  visit(L"lfEscapement", f.lfEscapement, 0);
  visit(L"lfOrientation", f.lfOrientation, 0);
  visit(L"lfWeight", f.lfWeight, 0);
  visit(L"lfItalic", f.lfItalic, 0);
  visit(L"lfUnderline", f.lfUnderline, 0);
  visit(L"lfStrikeOut", f.lfStrikeOut, 0);
  visit(L"lfCharSet", f.lfCharSet, 0);
  visit(L"lfOutPrecision", f.lfOutPrecision, 0);
  visit(L"lfClipPrecision", f.lfClipPrecision, 0);
  visit(L"lfQuality", f.lfQuality, kDefaultQuality);
  visit(L"lfPitchAndFamily", f.lfPitchAndFamily, 0);
}

}  // namespace

CFileKeyboard::CFileKeyboard() : CFileKeyboard(GetKeyboardConfigPath()) {}

CFileKeyboard::CFileKeyboard(const std::wstring& path) {
  SetFile(path.c_str());
  Read();
}

CFileKeyboard::~CFileKeyboard() { Write(); }

void CFileKeyboard::Read() {
  SetSection(kSectionApp);
  enable = GetBool(kKeyEnable, false);
  SetSection(kSectionChooseFont);
  chooseFont.iPointSize = HeldFontTenths(GetInt(kKeyPointSize, kDefaultPointSize));
  chooseFont.nFontType = static_cast<WORD>(GetInt(kKeyFontType, kDefaultFontType));
  chooseFont.rgbColors = static_cast<DWORD>(GetIntValue(kKeyTextColor, kDefaultTextColor));
  chooseFont.missingAlignment = static_cast<WORD>(GetInt(kKeyMissingAlignment, 0));
  SetSection(kSectionLogFont);
  ForEachLogFontNumber(logFont, [this](const wchar_t* key, auto& field, int fallback) {
    field = static_cast<std::remove_reference_t<decltype(field)>>(GetInt(key, fallback));
  });
  logFont.lfHeight = HeldFontHeight(logFont.lfHeight);
  std::wstring face = GetString(kKeyFaceName, kDefaultFace).substr(0, LF_FACESIZE - 1);
  // A name cut to the record can end in blanks, which the file cannot keep: written back and read
  // again it would change once more.
  face.erase(face.find_last_not_of(L" \t") + 1);
  std::fill(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), L'\0');
  std::copy(face.begin(), face.end(), logFont.lfFaceName);
  SetSection(kSectionColor);
  colorBkgnd = static_cast<DWORD>(GetIntValue(kKeyColorBkgnd, static_cast<int>(kDefaultColorBkgnd)));
  // Out of 0 to 1 the display's alpha arithmetic has no meaning (and no defined result).
  const float alpha = GetFloat(kKeyAlphaBkgnd, kDefaultAlphaBkgnd);
  alphaBkgnd = std::isnan(alpha) ? kDefaultAlphaBkgnd : std::clamp(alpha, 0.0f, 1.0f);
}

void CFileKeyboard::Write() {
  SetSection(kSectionApp);
  SetBool(kKeyEnable, enable);
  SetSection(kSectionChooseFont);
  SetInt(kKeyPointSize, chooseFont.iPointSize);
  SetInt(kKeyFontType, chooseFont.nFontType);
  SetInt(kKeyTextColor, static_cast<int>(chooseFont.rgbColors));
  SetInt(kKeyMissingAlignment, chooseFont.missingAlignment);
  SetSection(kSectionLogFont);
  ForEachLogFontNumber(logFont, [this](const wchar_t* key, auto& field, int) { SetInt(key, static_cast<int>(field)); });
  SetString(kKeyFaceName, std::wstring(logFont.lfFaceName));
  SetSection(kSectionColor);
  SetInt(kKeyColorBkgnd, static_cast<int>(colorBkgnd));
  SetFloat(kKeyAlphaBkgnd, alphaBkgnd);
}
