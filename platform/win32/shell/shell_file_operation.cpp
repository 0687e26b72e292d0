#include "platform/win32/shell/shell_file_operation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/native_text.h"
#include "platform/win32/shell/no_replace_move.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxCollisionNumber = 10000;

std::vector<fs::path> SplitList(LPCWSTR list) {
  std::vector<fs::path> paths;
  if (!list) return paths;
  for (const wchar_t* p = list; *p; p += std::wcslen(p) + 1) paths.emplace_back(NativeFromWide(p));
  return paths;
}

bool Exists(const fs::path& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

// "stem (N).ext" beside `target`; N = 1 is the target itself.
fs::path Candidate(const fs::path& target, int n) {
  if (n == 1) return target;
  fs::path name = target.stem();
  name += " (" + std::to_string(n) + ")";
  name += target.extension();
  return target.parent_path() / name;
}

int ErrorOf(const std::error_code& ec) { return static_cast<int>(Win32ErrorFromErrno(ec.value())); }

int CopyReplacing(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::copy(from, to,
           fs::copy_options::recursive | fs::copy_options::copy_symlinks | fs::copy_options::overwrite_existing, ec);
  return ec ? ec.value() : 0;
}

// Moves or copies one item; `errnoOut` is the C library code of the failure.
int Transfer(const fs::path& from, const fs::path& target, bool move, bool renameOnCollision) {
  if (!renameOnCollision) {
    if (move) {
      if (::rename(from.c_str(), target.c_str()) == 0) return 0;
      if (errno != EXDEV && !(errno == ENOTEMPTY || errno == EEXIST || errno == EISDIR)) return errno;
    }
    if (const int err = CopyReplacing(from, target)) return err;
    if (move) {
      std::error_code ec;
      fs::remove_all(from, ec);
      if (ec) return ec.value();
    }
    return 0;
  }
  for (int n = 1; n <= kMaxCollisionNumber; ++n) {
    const fs::path name = Candidate(target, n);
    const int err = move ? MoveNoReplace(from, name) : CopyExclusive(from, name);
    if (err != EEXIST && err != ENOTEMPTY) return err;
  }
  return EEXIST;
}

}  // namespace

int SHFileOperationW(SHFILEOPSTRUCTW* operation) {
  if (!operation) return static_cast<int>(ERROR_INVALID_PARAMETER);
  operation->fAnyOperationsAborted = FALSE;
  const auto sources = SplitList(operation->pFrom);
  if (sources.empty()) return static_cast<int>(ERROR_INVALID_PARAMETER);
  const auto targets = SplitList(operation->pTo);
  for (const auto& from : sources) {
    if (!Exists(from)) return static_cast<int>(ERROR_FILE_NOT_FOUND);
    std::error_code ec;
    if (operation->wFunc == FO_DELETE) {
      fs::remove_all(from, ec);
      if (ec) return ErrorOf(ec);
      continue;
    }
    if (targets.empty()) return static_cast<int>(ERROR_INVALID_PARAMETER);
    if (operation->wFunc != FO_MOVE && operation->wFunc != FO_COPY && operation->wFunc != FO_RENAME)
      return static_cast<int>(ERROR_INVALID_PARAMETER);
    fs::path target = targets.front();
    // An existing folder as target receives the item under its own name.
    if (operation->wFunc != FO_RENAME && fs::is_directory(target, ec) && !fs::equivalent(from, target, ec))
      target /= from.filename();
    const bool move = operation->wFunc != FO_COPY;
    const bool renameOnCollision = operation->fFlags & FOF_RENAMEONCOLLISION;
    // An item onto itself stays as it is, unless a copy beside it under a free name is wanted.
    if (target == from && (move || !renameOnCollision)) continue;
    const int err = Transfer(from, target, move, renameOnCollision);
    if (err) return static_cast<int>(Win32ErrorFromErrno(err));
  }
  return 0;
}

int SHCreateDirectoryExW(HWND, LPCWSTR path, void*) {
  if (!path || !*path) return static_cast<int>(ERROR_PATH_NOT_FOUND);
  const fs::path native = NativeFromWide(path);
  std::error_code ec;
  const auto status = fs::status(native, ec);
  if (fs::is_directory(status)) return static_cast<int>(ERROR_ALREADY_EXISTS);
  if (fs::exists(status)) return static_cast<int>(ERROR_FILE_EXISTS);
  fs::create_directories(native, ec);
  return ec ? ErrorOf(ec) : 0;
}
