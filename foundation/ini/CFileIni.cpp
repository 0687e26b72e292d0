#include "foundation/ini/CFileIni.h"

#include <fstream>

#include "foundation/ini/ini_values.h"
#include "foundation/text/text_convert.h"
#include "foundation/text/text_format.h"
#include "platform/win32/profile/profile.h"
#include "platform/win32/shell/path_functions.h"

namespace {

// The profile functions read values into a buffer of this many characters.
constexpr DWORD kValueBufferChars = 260;
constexpr char kUtf16LeMark[] = "\xFF\xFE";
constexpr wchar_t kAudioQualityKey[] = L"audio_quality";
constexpr wchar_t kEnableKey[] = L"enable";
constexpr wchar_t kListSeparator[] = L",";
constexpr wchar_t kIntFormat[] = L"%d";
constexpr wchar_t kInt64Format[] = L"%lld";
constexpr wchar_t kFloatFormat[] = L"%f";

}  // namespace

void CFileIni::SetFile(const wchar_t* path) {
  m_file = path ? path : L"";
  if (PathFileExistsW(m_file.c_str())) return;
  // A failed creation is not an error here: the first write creates the file (as UTF-8) then.
  std::ofstream created(WideToUtf8Str(m_file), std::ios::binary | std::ios::trunc);
  if (created) created.write(kUtf16LeMark, sizeof kUtf16LeMark - 1);
}

void CFileIni::SetSection(const wchar_t* section) { m_section = section ? section : L""; }

void CFileIni::SetExtra(const wchar_t* extra) { m_extra = extra ? extra : L""; }

std::wstring CFileIni::GetString(const std::wstring& key, const std::wstring& defaultValue) const {
  wchar_t buffer[kValueBufferChars] = {};
  GetPrivateProfileStringW(m_section.c_str(), key.c_str(), L"", buffer, kValueBufferChars, m_file.c_str());
  return buffer[0] != L'\0' ? std::wstring(buffer) : defaultValue;
}

std::wstring CFileIni::GetWholeString(const std::wstring& key, const std::wstring& defaultValue) const {
  std::vector<wchar_t> buffer(kValueBufferChars);
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD copied =
        GetPrivateProfileStringW(m_section.c_str(), key.c_str(), L"", buffer.data(), size, m_file.c_str());
    // A full buffer may have cut the value: read again with room to spare.
    if (copied + 1 < size) return copied > 0 ? std::wstring(buffer.data(), copied) : defaultValue;
    buffer.resize(buffer.size() * 2);
  }
}

int CFileIni::GetIntValue(const std::wstring& key, int defaultValue) const {
  return static_cast<int>(GetPrivateProfileIntW(m_section.c_str(), key.c_str(), defaultValue, m_file.c_str()));
}

int CFileIni::GetInt(const std::wstring& key, int defaultValue) const {
  const std::wstring text = GetString(key, L"");
  return text.empty() ? defaultValue : ParseIntText(text);
}

std::int64_t CFileIni::GetInt64(const std::wstring& key, std::int64_t defaultValue) const {
  const std::wstring text = GetString(key, L"");
  return text.empty() ? defaultValue : ParseInt64Text(text);
}

bool CFileIni::GetBool(const std::wstring& key, bool defaultValue) const {
  const std::wstring text = GetString(key, L"");
  return text.empty() ? defaultValue : ParseIntText(text) > 0;
}

float CFileIni::GetFloat(const std::wstring& key, float defaultValue) const {
  const std::wstring text = GetString(key, L"");
  return text.empty() ? defaultValue : static_cast<float>(ParseDoubleText(text));
}

double CFileIni::GetAudioQuality(double defaultValue) const {
  const std::wstring text = GetString(kAudioQualityKey, L"");
  return text.empty() ? defaultValue : ParseDoubleText(text);
}

std::vector<std::wstring> CFileIni::GetList(const std::wstring& key, const wchar_t* delimiter) const {
  const std::wstring text = GetString(key, L"");
  if (text.empty()) return {};
  return SplitListText(text, delimiter ? delimiter : L"");
}

bool CFileIni::SetString(const std::wstring& key, const std::wstring& text) {
  return SetString(key, text.c_str());
}

bool CFileIni::SetString(const std::wstring& key, const wchar_t* text) {
  return WritePrivateProfileStringW(m_section.c_str(), key.c_str(), text, m_file.c_str()) == TRUE;
}

bool CFileIni::SetInt(const std::wstring& key, int value) { return SetString(key, FormatW(kIntFormat, value)); }

bool CFileIni::SetInt64(const std::wstring& key, std::int64_t value) {
  return SetString(key, FormatW(kInt64Format, static_cast<long long>(value)));
}

bool CFileIni::SetBool(const std::wstring& key, bool value) { return SetInt(key, value ? 1 : 0); }

bool CFileIni::SetEnable(bool value) { return SetBool(kEnableKey, value); }

bool CFileIni::SetFloat(const std::wstring& key, float value) {
  return SetString(key, FormatW(kFloatFormat, static_cast<double>(value)));
}

bool CFileIni::SetAudioQuality(double value) { return SetString(kAudioQualityKey, FormatW(kFloatFormat, value)); }

bool CFileIni::SetList(const std::wstring& key, const std::vector<std::wstring>& items) {
  std::wstring text;
  for (const std::wstring& item : items) {
    if (!text.empty()) text += kListSeparator;
    text += item;
  }
  return SetString(key, text);
}
