#include "foundation/drives/disk_space.h"

#include <cwchar>
#include <vector>

#include "foundation/files/shell_file_ops.h"
#include "foundation/paths/path_text.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_utils.h"
#include "platform/win32/drives/drives.h"
#include "platform/win32/shell/last_error.h"

namespace {

constexpr wchar_t kFunctionName[] = L"GetDiskSpace";
constexpr wchar_t kInvalidPath[] = L"Err:%ls,路径非法,%ls";
constexpr wchar_t kCannotMeasure[] = L"Err:%ls,无法获取磁盘容量,%ls,%d";
constexpr wchar_t kLongPathPrefix[] = L"\\\\?\\";
constexpr int kProbePrefixLength = 8;
constexpr int kMiBShift = 20;
constexpr unsigned long kDriveStringsBuffer = 260;

// Linux roots are "/", so any absolute path names its file system.
bool IsMeasurable(const std::wstring& path) { return !path.empty() && path[0] == L'/'; }

}  // namespace

bool GetDiskSpace(const std::wstring& path, std::uint64_t& freeToCaller, std::uint64_t& total, std::wstring& error) {
  freeToCaller = 0;
  total = 0;
  error.clear();
  std::wstring where = path;
  if (const size_t at = where.find(kLongPathPrefix); at != std::wstring::npos)
    where.erase(at, std::wstring(kLongPathPrefix).size());
  NormalizePath(where);
  if (!IsMeasurable(where)) {
    error = FormatW(kInvalidPath, kFunctionName, where.c_str());
    return false;
  }
  ULARGE_INTEGER available{}, size{};
  if (!GetDiskFreeSpaceExW(where.c_str(), &available, &size, nullptr)) {
    error = FormatW(kCannotMeasure, kFunctionName, where.c_str(), static_cast<int>(GetLastError()));
    return false;
  }
  freeToCaller = available.QuadPart;
  total = size.QuadPart;
  return true;
}

bool HasFreeSpace(const std::wstring& path, std::uint64_t minimum) {
  std::uint64_t available = 0, total = 0;
  std::wstring error;
  return GetDiskSpace(path, available, total, error) && available >= minimum;
}

bool GetDiskFreeRatio(const std::wstring& path, float& ratio, std::wstring& error) {
  ratio = 0;
  std::uint64_t available = 0, total = 0;
  if (!GetDiskSpace(path, available, total, error)) return false;
  if (total > 0) ratio = static_cast<float>(static_cast<double>(available) / static_cast<double>(total));
  return true;
}

std::wstring GetBestDrive(bool probeWritable, int excludedType) {
  const DWORD needed = GetLogicalDriveStringsW(0, nullptr);
  std::vector<wchar_t> buffer(needed + 1, 0);
  const DWORD n = GetLogicalDriveStringsW(static_cast<DWORD>(buffer.size()), buffer.data());
  if (n == 0 || n >= buffer.size()) return L"";
  std::wstring best;
  std::uint64_t bestMiB = 0;
  for (const wchar_t* root = buffer.data(); *root; root += std::wcslen(root) + 1) {
    if (static_cast<int>(GetDriveTypeW(root)) == excludedType) continue;
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(root, &available, nullptr, nullptr)) continue;
    const std::uint64_t mib = available.QuadPart >> kMiBShift;
    if (mib <= bestMiB) continue;
    if (probeWritable) {
      wchar_t probe[MAX_PATH] = {};
      if (!GetTempFileNameW(root, RandomText(kProbePrefixLength).c_str(), 0, probe)) continue;
      ShellDeleteFile(probe);
    }
    best = root;
    bestMiB = mib;
  }
  return best;
}

unsigned long GetDriveStringsAsUser(unsigned long length, wchar_t* buffer) {
  // Linux has no split administrator token: the mount table is the same for every user.
  if (!buffer || length == 0) return ERROR_INVALID_PARAMETER;
  std::wmemset(buffer, 0, length);
  const DWORD n = GetLogicalDriveStringsW(static_cast<DWORD>(length), buffer);
  if (n == 0 || n >= length) {
    std::wmemset(buffer, 0, length);
    return ERROR_INSUFFICIENT_BUFFER;
  }
  return 0;
}

unsigned long GetDriveStringsAsUser(wchar_t* buffer) { return GetDriveStringsAsUser(kDriveStringsBuffer, buffer); }
