#include "foundation/files/file_io.h"

#include <cstring>
#include <vector>

#include "foundation/paths/path_text.h"
#include "platform/win32/shell/files.h"
#include "platform/win32/shell/gbk_text.h"
#include "platform/win32/shell/scoped_handle.h"

namespace {

constexpr DWORD kWideChunkBytes = 518;
constexpr DWORD kWideChunkBuffer = 520;

bool ReadAllBytes(const std::wstring& path, std::string& out) {
  out.clear();
  ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file.valid()) return false;
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file.get(), chunk, sizeof(chunk), &got, nullptr) && got > 0) out.append(chunk, got);
  return true;
}

}  // namespace

bool WriteWholeFile(const std::wstring& path, const void* bytes, std::uint32_t count) {
  if (path.empty() || !bytes || count == 0) return false;
  ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  const auto* data = static_cast<const char*>(bytes);
  std::uint32_t done = 0;
  while (done < count) {
    DWORD written = 0;
    if (!WriteFile(file.get(), data + done, count - done, &written, nullptr)) return false;
    done += written;
  }
  return true;
}

bool ReadTextFile(const std::wstring& path, std::wstring& out) {
  out.clear();
  std::string bytes;
  if (path.empty() || !ReadAllBytes(path, bytes)) return false;
  DecodeGbk(bytes, out);
  return true;
}

bool ReadTextFileInto(const std::wstring& path, wchar_t* buffer, std::uint64_t bufferBytes) {
  std::string bytes;
  if (path.empty() || !buffer || !ReadAllBytes(path, bytes)) return false;
  if (bytes.size() >= bufferBytes) return false;
  std::wstring text;
  DecodeGbk(bytes, text);
  // The caller's count is in bytes; a text that does not fit with its terminator is refused
  // rather than written past the buffer.
  if ((text.size() + 1) * sizeof(wchar_t) > bufferBytes) return false;
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

bool ReadFileAsWide(const std::wstring& path, std::wstring& out) {
  out.clear();
  ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file.valid()) return false;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return false;
  std::int64_t total = 0;
  while (total < size.QuadPart) {
    unsigned char chunk[kWideChunkBuffer] = {};
    DWORD got = 0;
    if (!ReadFile(file.get(), chunk, kWideChunkBytes, &got, nullptr)) {
      out.clear();
      return false;
    }
    if (got == 0) break;  // the file shrank meanwhile
    for (DWORD i = 0; i + 1 < kWideChunkBuffer; i += 2) {
      const wchar_t c = static_cast<wchar_t>(chunk[i] | (chunk[i + 1] << 8));
      if (c == 0) break;
      out += c;
    }
    total += got;
  }
  return true;
}

std::int64_t GetFileSizeByName(const wchar_t* path) {
  if (!path) return -1;
  std::wstring full;
  GetFullPath(path, full);
  if (!FileExists(full)) return -1;
  ScopedHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  LARGE_INTEGER size{};
  if (!file.valid() || !GetFileSizeEx(file.get(), &size)) return -1;
  return size.QuadPart;
}
