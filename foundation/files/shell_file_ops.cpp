#include "foundation/files/shell_file_ops.h"

#include "foundation/paths/path_text.h"
#include "foundation/time/date_time.h"
#include "foundation/text/text_format.h"
#include "platform/win32/shell/files.h"
#include "platform/win32/shell/find_files.h"
#include "platform/win32/shell/scoped_handle.h"
#include "platform/win32/shell/shell_file_operation.h"

namespace {

constexpr WORD kQuietFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI;
constexpr DWORD kNotPlainProbeMask = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_OFFLINE;
constexpr int kProbeTries = 5;
constexpr wchar_t kProbeTime[] = L"%.4d%.2d%.2d#%.2d-%.2d-%.2d.%.3d";
constexpr wchar_t kProbeName[] = L"%ls%ls.txt";

// The shell reads lists of paths ending in a second NUL.
std::wstring ShellList(const std::wstring& path) {
  std::wstring list = path;
  NormalizePath(list);
  list += L'\0';
  return list;
}

bool Run(UINT function, const std::wstring& from, const std::wstring* to, WORD flags) {
  const std::wstring fromList = ShellList(from);
  const std::wstring toList = to ? ShellList(*to) : std::wstring();
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = function;
  operation.pFrom = fromList.c_str();
  operation.pTo = to ? toList.c_str() : nullptr;
  operation.fFlags = flags;
  return SHFileOperationW(&operation) == 0;
}

}  // namespace

bool ShellMoveFile(const std::wstring& from, const std::wstring& to, bool renameOnCollision) {
  return Run(FO_MOVE, from, &to, kQuietFlags | (renameOnCollision ? FOF_RENAMEONCOLLISION : 0));
}

bool ShellCopyFile(const std::wstring& from, const std::wstring& to, bool renameOnCollision) {
  return Run(FO_COPY, from, &to, kQuietFlags | (renameOnCollision ? FOF_RENAMEONCOLLISION : 0));
}

bool ShellDeleteFile(const std::wstring& path) { return Run(FO_DELETE, path, nullptr, kQuietFlags); }

bool DeleteDirContents(const std::wstring& folder, bool removeSubfolders) {
  std::wstring base = folder;
  NormalizePath(base);
  // An empty text would clear the working directory (the program folder), the root everything.
  if (base.empty() || base.find_first_not_of(L'/') == std::wstring::npos) return false;
  AppendSlash(base);
  WIN32_FIND_DATAW data{};
  const HANDLE search = FindFirstFileW((base + L"*.*").c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return true;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = base + name;
    const bool folderEntry = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                             !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
    if (folderEntry) {
      DeleteDirContents(path, removeSubfolders);
      if (removeSubfolders) RemoveDirectoryW(path.c_str());
    } else {
      ShellDeleteFile(path);
    }
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return true;
}

bool DeleteDirTree(const std::wstring& folder, bool removeSubfolders) {
  if (!DeleteDirContents(folder, removeSubfolders)) return false;
  return RemoveDirectoryW(folder.c_str());
}

bool IsDirWritable(const std::wstring& folder) {
  if (folder.empty()) return false;
  std::wstring base = folder;
  AppendSlash(base);
  NormalizePath(base);
  if (!IsDirectory(base)) return false;
  std::wstring candidate;
  bool created = false;
  for (int attempt = 0; attempt < kProbeTries && !created; ++attempt) {
    candidate = FormatW(kProbeName, base.c_str(), FormatLocalTime(kProbeTime).c_str());
    if (candidate.size() >= MAX_PATH) return false;
    ScopedHandle probe(CreateFileW(candidate.c_str(), GENERIC_ALL, FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    created = probe.valid();
  }
  if (!created) return false;
  const DWORD attributes = GetFileAttributesW(candidate.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & kNotPlainProbeMask)) return false;
  ShellDeleteFile(candidate);
  return true;
}
