#include "foundation/files/CFileAttrInfo.h"

#include <sstream>

#include "foundation/text/text_format.h"

namespace {

constexpr const wchar_t* kSizeUnits[] = {L"B", L"KB", L"MB", L"GB", L"TB"};
constexpr int kMaxSizeDivisions = 4;
constexpr double kSizeStep = 1024.0;
constexpr wchar_t kYearFormat[] = L"%04d%ls";
constexpr wchar_t kPartFormat[] = L"%02d%ls";

SYSTEMTIME LocalSystemTime(const FILETIME& utc) {
  FILETIME local{};
  SYSTEMTIME out{};
  if (FileTimeToLocalFileTime(&utc, &local)) FileTimeToSystemTime(&local, &out);
  return out;
}

// The text after the last '\' (else after the last '/'; else the whole text).
std::wstring LeafOf(const std::wstring& path) {
  size_t at = path.find_last_of(L'\\');
  if (at == std::wstring::npos) at = path.find_last_of(L'/');
  return at == std::wstring::npos ? path : path.substr(at + 1);
}

}  // namespace

CFileAttrInfo::CFileAttrInfo(const std::wstring& path) { Load(path); }

bool CFileAttrInfo::Load(const std::wstring& path) {
  path_ = path;
  WIN32_FIND_DATAW data{};
  const HANDLE search = FindFirstFileW(path.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  findData_ = data;
  ConvertTimes();
  return true;
}

void CFileAttrInfo::ConvertTimes() {
  lastAccess_ = LocalSystemTime(findData_.ftLastAccessTime);
  creation_ = LocalSystemTime(findData_.ftCreationTime);
  lastWrite_ = LocalSystemTime(findData_.ftLastWriteTime);
  size_ = (static_cast<std::uint64_t>(findData_.nFileSizeHigh) << 32) | findData_.nFileSizeLow;
}

SYSTEMTIME CFileAttrInfo::GetTime(int which) const {
  switch (which) {
    case kCreationTime: return creation_;
    case kLastAccessTime: return lastAccess_;
    case kLastWriteTime: return lastWrite_;
    default: return SYSTEMTIME{};
  }
}

std::wstring CFileAttrInfo::GetDir() const {
  size_t at = path_.find_last_of(L'\\');
  if (at == std::wstring::npos) at = path_.find_last_of(L'/');
  return at == std::wstring::npos ? L"" : path_.substr(0, at);
}

std::wstring CFileAttrInfo::GetTitle() const {
  const std::wstring name = LeafOf(path_);
  const size_t dot = name.find_last_of(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring CFileAttrInfo::GetExt() const {
  const size_t dot = path_.find_last_of(L'.');
  return dot == std::wstring::npos ? L"" : path_.substr(dot + 1);
}

std::wstring CFileAttrInfo::GetFileVersion() const { return L""; }

std::wstring CFileAttrInfo::GetSizeText() const {
  double value = static_cast<double>(size_);
  int divisions = 0;
  while (value >= kSizeStep && divisions < kMaxSizeDivisions) {
    value /= kSizeStep;
    ++divisions;
  }
  std::wostringstream text;
  text.imbue(std::locale::classic());
  text << value << kSizeUnits[divisions];
  return text.str();
}

std::wstring CFileAttrInfo::FormatTime(int which, const std::wstring& separator, bool year, bool month, bool day,
                                       bool hour, bool minute, bool second) const {
  const SYSTEMTIME t = GetTime(which);
  const wchar_t* sep = separator.c_str();
  std::wstring text;
  if (year) text += FormatW(kYearFormat, t.wYear, sep);
  if (month) text += FormatW(kPartFormat, t.wMonth, sep);
  if (day) text += FormatW(kPartFormat, t.wDay, sep);
  if (hour) text += FormatW(kPartFormat, t.wHour, sep);
  if (minute) text += FormatW(kPartFormat, t.wMinute, sep);
  if (second) text += FormatW(kPartFormat, t.wSecond, sep);
  if (!separator.empty() && !text.empty()) {
    const size_t last = text.find_last_of(separator);
    if (last != std::wstring::npos) {
      const size_t length = std::min(separator.size(), last + 1);
      text.erase(last + 1 - length, length);
    }
  }
  return text;
}
