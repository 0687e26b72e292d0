#include "dialogs/watermark/CFileFontSetting.h"

#include <algorithm>

#include "platform/win32/profile/profile.h"

namespace {

constexpr wchar_t kChooseFontSection[] = L"CHOOSEFONT";
constexpr wchar_t kLogFontSection[] = L"LOGFONT";
constexpr wchar_t kDefaultFace[] = L"微软雅黑";

// The numeric keys of "LOGFONT", in file order, with their defaults.
struct LogFontKey {
  const wchar_t* key;
  int defaultValue;
  bool isByte;
  LONG LOGFONTW::*longField;
  BYTE LOGFONTW::*byteField;
};

constexpr LogFontKey kLogFontKeys[] = {
    {L"lfHeight", -21, false, &LOGFONTW::lfHeight, nullptr},
    {L"lfWidth", 0, false, &LOGFONTW::lfWidth, nullptr},
    {L"lfEscapement", 0, false, &LOGFONTW::lfEscapement, nullptr},
    {L"lfOrientation", 0, false, &LOGFONTW::lfOrientation, nullptr},
    {L"lfWeight", 0, false, &LOGFONTW::lfWeight, nullptr},
    {L"lfItalic", 0, true, nullptr, &LOGFONTW::lfItalic},
    {L"lfUnderline", 0, true, nullptr, &LOGFONTW::lfUnderline},
    {L"lfStrikeOut", 0, true, nullptr, &LOGFONTW::lfStrikeOut},
    {L"lfCharSet", 0, true, nullptr, &LOGFONTW::lfCharSet},
    {L"lfOutPrecision", 0, true, nullptr, &LOGFONTW::lfOutPrecision},
    {L"lfClipPrecision", 0, true, nullptr, &LOGFONTW::lfClipPrecision},
    {L"lfQuality", 1, true, nullptr, &LOGFONTW::lfQuality},
    {L"lfPitchAndFamily", 0, true, nullptr, &LOGFONTW::lfPitchAndFamily},
};

}  // namespace

CFileFontSetting::CFileFontSetting(const std::wstring& path) {
  SetFile(path.c_str());
  SetSection(kChooseFontSection);
  chooseFont.iPointSize = HeldFontTenths(GetInt(L"iPointSize", 360));
  chooseFont.nFontType = static_cast<WORD>(GetInt(L"nFontType", 1024));
  chooseFont.rgbColors = GetPrivateProfileIntW(kChooseFontSection, L"rgbColors", 0, GetFile());
  chooseFont.missingAlignment = static_cast<WORD>(GetInt(L"MISSING_ALIGNMENT", 0));
  SetSection(kLogFontSection);
  for (const LogFontKey& k : kLogFontKeys) {
    const int value = GetInt(k.key, k.defaultValue);
    if (k.isByte) logFont.*k.byteField = static_cast<BYTE>(value);
    else logFont.*k.longField = value;
  }
  logFont.lfHeight = HeldFontHeight(logFont.lfHeight);
  std::wstring face = GetWholeString(L"lfFaceName", kDefaultFace);
  // The record holds a C string: a NUL ends the name.
  face = face.substr(0, std::min(face.find(L'\0'), size_t{LF_FACESIZE - 1}));
  // The file keeps no blanks round a value: a name cut to the record could end in some, and would
  // change again when written back and read. Without a name the editor's default face is used.
  face.erase(face.find_last_not_of(L" \t") + 1);
  face.erase(0, face.find_first_not_of(L" \t"));
  if (face.empty()) face = kDefaultFace;
  std::fill(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), L'\0');
  std::copy(face.begin(), face.end(), logFont.lfFaceName);
}

CFileFontSetting::~CFileFontSetting() {
  SetSection(kChooseFontSection);
  SetInt(L"iPointSize", chooseFont.iPointSize);
  SetString(L"nFontType", std::to_wstring(chooseFont.nFontType));
  SetString(L"rgbColors", std::to_wstring(chooseFont.rgbColors));
  SetString(L"MISSING_ALIGNMENT", std::to_wstring(chooseFont.missingAlignment));
  SetSection(kLogFontSection);
  for (const LogFontKey& k : kLogFontKeys) {
    if (k.isByte) SetString(k.key, std::to_wstring(static_cast<unsigned>(logFont.*k.byteField)));
    else SetInt(k.key, static_cast<int>(logFont.*k.longField));
  }
  SetString(L"lfFaceName", std::wstring(logFont.lfFaceName));
}
