#include "engine/sources/CObsRecSrcText.h"

#include <cwchar>
#include <vector>

#include "engine/sources/RecSrcType.h"
#include "foundation/text/text_convert.h"
#include "platform/capture/capture_keys.h"
#include "platform/capture/capture_sources.h"
#include "platform/capture/obs_refs.h"
#include "platform/capture/source_settings_lock.h"
#include "platform/fonts/font_size_bound.h"

namespace {

constexpr wchar_t kDefaultFace[] = L"微软雅黑";

// Splits at every separator; an empty piece after the last separator is dropped.
std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> pieces;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::wstring::npos; start = at + 1)
    pieces.push_back(text.substr(start, at - start));
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

// The leading decimal number of the text, 0 when there is none.
int LeadingNumber(const std::wstring& text) { return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10)); }

}  // namespace

CObsRecSrcText::CObsRecSrcText() : CObsRecSrcBase(kTextSourceId) {}

IRecSrc* CreateTextSource() { return new CObsRecSrcText(); }

int CObsRecSrcText::GetType() { return RecSrcText; }

std::pair<int, int> CObsRecSrcText::GetSize() {
  ObsSourceRef source(holder_ ? holder_->GetSource() : nullptr);
  ApplyTextSettingsNow(source.get());
  return CObsRecSrcBase::GetSize();
}

IRecSrc* CObsRecSrcText::Clone() {
  auto* clone = static_cast<CObsRecSrcText*>(CreateTextSource());
  CopyAllSettings(holder_.get(), clone->holder_.get());
  return clone;
}

void CObsRecSrcText::SetText(const char* text) {
  if (holder_ && text) holder_->SetString(kKeyText, std::string(text));
}

void CObsRecSrcText::SetFont(const char* fontText) {
  if (!holder_ || !fontText) return;
  const std::vector<std::wstring> parts = Split(Utf8ToWideStr(fontText), L';');
  if (parts.empty()) return;
  ObsSourceRef source(holder_->GetSource());
  if (!source) return;
  // The font goes in as a new object: the one in the live settings may be read on the video thread.
  ObsDataRef settings(obs_source_get_settings(source.get()));
  ObsDataRef current(obs_data_get_obj(settings.get(), kKeyFont));
  ObsDataRef font(obs_data_create());
  if (current) obs_data_apply(font.get(), current.get());
  for (const std::wstring& part : parts) {
    const std::vector<std::wstring> pieces = Split(part, L':');
    if (pieces.size() < 2) continue;
    const std::wstring& key = pieces[0];
    const std::wstring& value = pieces[1];
    if (key == L"face") obs_data_set_string(font.get(), kKeyFontFace, WideToUtf8Str(value).c_str());
    else if (key == L"style") obs_data_set_string(font.get(), kKeyFontStyle, WideToUtf8Str(value).c_str());
    else if (key == L"size") obs_data_set_int(font.get(), kKeyFontSize, HeldFontPoints(LeadingNumber(value)));
    else if (key == L"flags") obs_data_set_int(font.get(), kKeyFontFlags, LeadingNumber(value));
  }
  ObsDataRef change(obs_data_create());
  obs_data_set_obj(change.get(), kKeyFont, font.get());
  UpdateObsSource(source.get(), change.get());
}

void CObsRecSrcText::SetWrap(bool wrap) {
  if (holder_) holder_->SetBool(kKeyExtentsWrap, wrap);
}
void CObsRecSrcText::SetColor(int color) {
  if (holder_) holder_->SetInt(kKeyTextColor, color);
}
void CObsRecSrcText::SetBkColor(int color) {
  if (holder_) holder_->SetInt(kKeyBkColor, color);
}

void CObsRecSrcText::SetTimeFormat(const char* format, bool enable) {
  if (!holder_) return;
  holder_->SetBool(kKeyTimeFormatEnable, enable);
  holder_->SetString(kKeyTimeFormatText, format ? format : "");
}

bool CObsRecSrcText::GetTimeFormatEnable() { return holder_ && holder_->GetBool(kKeyTimeFormatEnable); }
bool CObsRecSrcText::GetWrap() { return holder_ && holder_->GetBool(kKeyExtentsWrap); }
std::string CObsRecSrcText::GetText() { return holder_ ? holder_->GetString(kKeyText) : ""; }
std::string CObsRecSrcText::GetTimeFormatText() { return holder_ ? holder_->GetString(kKeyTimeFormatText) : ""; }
int CObsRecSrcText::GetColor() { return holder_ ? holder_->GetInt(kKeyTextColor) : 0; }
int CObsRecSrcText::GetBkColor() { return holder_ ? holder_->GetInt(kKeyBkColor) : 0; }
bool CObsRecSrcText::GetOutline() { return holder_ && holder_->GetBool(kKeyOutline); }
int CObsRecSrcText::GetOutlineSize() { return holder_ ? holder_->GetInt(kKeyOutlineSize) : 0; }

namespace {

struct FontFields {
  std::string face;
  int size = 0;
  int flags = 0;
};

FontFields ReadFont(VmObsSrc* holder) {
  FontFields f;
  ObsSourceRef source(holder ? holder->GetSource() : nullptr);
  if (!source) return f;
  ObsDataRef settings(obs_source_get_settings(source.get()));
  ObsDataRef font(obs_data_get_obj(settings.get(), kKeyFont));
  const char* face = obs_data_get_string(font.get(), kKeyFontFace);
  f.face = face ? face : "";
  f.size = static_cast<int>(obs_data_get_int(font.get(), kKeyFontSize));
  f.flags = static_cast<int>(obs_data_get_int(font.get(), kKeyFontFlags));
  return f;
}

}  // namespace

std::string CObsRecSrcText::GetFont() {
  const FontFields f = ReadFont(holder_.get());
  return "face:" + f.face + ";size:" + std::to_string(f.size) + ";flags:" + std::to_string(f.flags);
}

int CObsRecSrcText::GetFontSize() { return ReadFont(holder_.get()).size; }

std::wstring CObsRecSrcText::GetFontFace() { return Utf8ToWideStr(ReadFont(holder_.get()).face); }

LOGFONTW CObsRecSrcText::GetLogFont() {
  const FontFields f = ReadFont(holder_.get());
  LOGFONTW lf{};
  lf.lfHeight = f.size;
  lf.lfWeight = (f.flags & kFontFlagBold) ? FW_BOLD : 0;
  lf.lfItalic = (f.flags & kFontFlagItalic) ? 1 : 0;
  lf.lfUnderline = (f.flags & kFontFlagUnderline) ? 1 : 0;
  lf.lfStrikeOut = (f.flags & kFontFlagStrikeOut) ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = ANTIALIASED_QUALITY;
  const std::wstring face = f.face.empty() ? std::wstring(kDefaultFace) : Utf8ToWideStr(f.face);
  std::wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return lf;
}
