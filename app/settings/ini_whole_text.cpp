#include "app/settings/ini_whole_text.h"

#include <vector>

#include "platform/win32/profile/profile.h"

namespace {

constexpr DWORD kFirstBufferChars = 260;

}  // namespace

std::wstring GetWholeString(const CFileIni& ini, const std::wstring& key, const std::wstring& defaultValue) {
  std::vector<wchar_t> buffer(kFirstBufferChars);
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD copied =
        GetPrivateProfileStringW(ini.GetSection(), key.c_str(), L"", buffer.data(), size, ini.GetFile());
    // A full buffer may have cut the value: read again with room to spare.
    if (copied + 1 < size) return copied > 0 ? std::wstring(buffer.data(), copied) : defaultValue;
    buffer.resize(buffer.size() * 2);
  }
}
