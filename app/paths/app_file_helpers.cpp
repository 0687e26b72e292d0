#include "app/paths/app_file_helpers.h"

#include "app/paths/app_data_files.h"
#include "app/paths/app_folders.h"
#include "foundation/files/file_io.h"
#include "foundation/files/shell_file_ops.h"
#include "foundation/paths/path_text.h"
#include "platform/win32/shell/find_files.h"
#include "platform/win32/shell/scoped_handle.h"

namespace {

constexpr wchar_t kWelcomeSoundName[] = L"welcome.mp3";

}  // namespace

std::uint64_t GetFileSizeOf(const std::wstring& path) {
  const std::int64_t size = GetFileSizeByName(path.c_str());
  return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

bool MoveFileReplacing(const std::wstring& source, const std::wstring& target) {
  if (FileExists(target)) DeleteFileW(target.c_str());
  if (!ShellCopyFile(source, target, false)) return false;
  DeleteFileW(source.c_str());
  return true;
}

void DeleteFilesInFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((folder + entry.cFileName).c_str());
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

void DeleteWelcomeSound() { DeleteFileW((GetWatermarkFolder() + kWelcomeSoundName).c_str()); }

bool WriteLogFile(const std::string& text) {
  CreateDirectories(GetLogFolder());
  const std::wstring path = GetLogFilePath();
  if (text.empty()) {
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
    return file.valid();
  }
  return WriteWholeFile(path, text.data(), static_cast<std::uint32_t>(text.size()));
}
