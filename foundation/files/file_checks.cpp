#include "foundation/files/file_checks.h"

#include "foundation/crypto/md5.h"
#include "foundation/paths/path_text.h"
#include "foundation/text/text_convert.h"
#include "platform/win32/shell/files.h"
#include "platform/win32/shell/scoped_handle.h"

namespace {

constexpr DWORD kNotPlainMask = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_OFFLINE;

bool CanOpen(const std::wstring& path, DWORD access) {
  ScopedHandle file(CreateFileW(path.c_str(), access, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  return file.valid();
}

bool Md5Of(const std::wstring& path, std::wstring& text) {
  unsigned char digest[kMd5DigestSize] = {};
  const bool read = MD5File(path, digest);
  char hex[kMd5HexBufferSize] = {};
  Md5ToHex(digest, hex, true);
  text = Utf8ToWideStr(hex);
  return read;
}

}  // namespace

bool IsPlainFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & kNotPlainMask);
}

bool IsReadOnly(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool CanOpenExclusive(const std::wstring& path) { return CanOpen(path, GENERIC_READ | GENERIC_WRITE); }
bool CanOpenExclusiveRead(const std::wstring& path) { return CanOpen(path, GENERIC_READ); }

std::wstring FileMd5Text(const std::wstring& path) {
  std::wstring text;
  Md5Of(path, text);
  return text;
}

bool SameFileContent(const std::wstring& a, const std::wstring& b) {
  if (!FileExists(a) || !FileExists(b)) return false;
  std::wstring digestA, digestB;
  // Two files that cannot be read both give the zero digest; that says nothing about content.
  if (!Md5Of(a, digestA) || !Md5Of(b, digestB)) return false;
  return digestA == digestB;
}
