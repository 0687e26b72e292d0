#include "platform/win32/shell/files.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "platform/win32/shell/descriptor_object.h"
#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/named_pipe_path.h"
#include "platform/win32/shell/native_text.h"
#include "platform/win32/shell/no_replace_move.h"

namespace fs = std::filesystem;

namespace {

// Copies a result into a caller's buffer with the Win32 length protocol.
DWORD CopyOut(const std::wstring& text, LPWSTR buffer, DWORD size) {
  if (!buffer || size <= text.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return static_cast<DWORD>(text.size() + 1);
  }
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

HANDLE ConnectPipe(const std::wstring& name) {
  const auto path = NamedPipeSocketPath(name);
  if (!path) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    FailWithErrno();
    return INVALID_HANDLE_VALUE;
  }
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path->c_str(), sizeof(addr.sun_path) - 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    const int err = errno;
    ::close(fd);
    SetLastError(err == ECONNREFUSED || err == ENOENT ? ERROR_FILE_NOT_FOUND : Win32ErrorFromErrno(err));
    return INVALID_HANDLE_VALUE;
  }
  return RegisterHandle(std::make_shared<DescriptorObject>(fd, true));
}

}  // namespace

HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE) {
  if (!name || !*name) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (IsNamedPipeName(name)) return ConnectPipe(name);
  const bool read = access & (GENERIC_READ | GENERIC_ALL);
  const bool write = access & (GENERIC_WRITE | GENERIC_ALL);
  int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    case OPEN_EXISTING: break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
  }
  const std::string path = NativeFromWide(name);
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    FailWithErrno();
    return INVALID_HANDLE_VALUE;
  }
  return RegisterHandle(std::make_shared<DescriptorObject>(fd, false));
}

BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size) {
  auto object = LookupHandle(file);
  if (!object) return FALSE;
  struct stat st{};
  if (object->Descriptor() < 0 || ::fstat(object->Descriptor(), &st) != 0) return FailWithErrno();
  if (size) size->QuadPart = st.st_size;
  return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::string native = NativeFromWide(path);
  struct stat st{};
  if (::lstat(native.c_str(), &st) != 0) {
    FailWithErrno();
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = 0;
  if (S_ISLNK(st.st_mode)) {
    attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    struct stat target{};
    if (::stat(native.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  } else if (S_ISDIR(st.st_mode)) {
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
  } else if (!S_ISREG(st.st_mode)) {
    attributes |= FILE_ATTRIBUTE_SYSTEM;
  }
  if ((st.st_mode & 0222) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
  const std::string leaf = fs::path(native).filename().string();
  if (leaf.size() > 1 && leaf[0] == '.' && leaf != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL CreateDirectoryW(LPCWSTR path, void*) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (::mkdir(NativeFromWide(path).c_str(), 0777) != 0) {
    if (errno == ENOENT) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return FALSE;
    }
    return FailWithErrno(true);
  }
  return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR path) {
  if (!path || ::rmdir(NativeFromWide(path).c_str()) != 0) return path ? FailWithErrno() : FALSE;
  return TRUE;
}

BOOL DeleteFileW(LPCWSTR path) {
  if (!path || ::unlink(NativeFromWide(path).c_str()) != 0) return path ? FailWithErrno() : FALSE;
  return TRUE;
}

BOOL MoveFileW(LPCWSTR from, LPCWSTR to) {
  if (!from || !to || !*from || !*to) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int err = MoveNoReplace(NativeFromWide(from), NativeFromWide(to));
  if (err == 0) return TRUE;
  SetLastError(err == EEXIST ? ERROR_ALREADY_EXISTS : Win32ErrorFromErrno(err));
  return FALSE;
}

DWORD GetFullPathNameW(LPCWSTR path, DWORD size, LPWSTR buffer, LPWSTR* filePart) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::error_code ec;
  fs::path full = fs::absolute(fs::path(NativeFromWide(path)), ec);
  if (ec) {
    SetLastError(Win32ErrorFromErrno(ec.value()));
    return 0;
  }
  std::string text = full.lexically_normal().string();
  // Windows keeps a trailing separator the caller wrote; lexically_normal keeps it as well.
  const std::wstring wide = WideFromNative(text);
  const DWORD n = CopyOut(wide, buffer, size);
  if (filePart && buffer && n < size) {
    const auto slash = wide.find_last_of(L'/');
    *filePart = (slash == std::wstring::npos || slash + 1 == wide.size()) ? nullptr : buffer + slash + 1;
  }
  return n;
}

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer) {
  std::error_code ec;
  const auto cwd = fs::current_path(ec);
  if (ec) {
    SetLastError(Win32ErrorFromErrno(ec.value()));
    return 0;
  }
  return CopyOut(WideFromNative(cwd.string()), buffer, size);
}

DWORD GetTempPathW(DWORD size, LPWSTR buffer) {
  const char* env = std::getenv("TMPDIR");
  std::string dir = env && *env ? env : "/tmp";
  if (dir.back() != '/') dir += '/';
  return CopyOut(WideFromNative(dir), buffer, size);
}

DWORD GetLongPathNameW(LPCWSTR shortPath, LPWSTR buffer, DWORD size) {
  if (!shortPath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  struct stat st{};
  if (::stat(NativeFromWide(shortPath).c_str(), &st) != 0) {
    FailWithErrno();
    return 0;
  }
  return CopyOut(shortPath, buffer, size);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  if (module) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  std::error_code ec;
  const auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    SetLastError(Win32ErrorFromErrno(ec.value()));
    return 0;
  }
  const std::wstring wide = WideFromNative(exe.string());
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // Windows truncates and answers the buffer size when the name does not fit.
  if (wide.size() >= size) {
    std::wmemcpy(buffer, wide.c_str(), size - 1);
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  return CopyOut(wide, buffer, size);
}

UINT GetSystemDirectoryW(LPWSTR, UINT) {
  SetLastError(ERROR_PATH_NOT_FOUND);
  return 0;
}

UINT GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR tempFileName) {
  if (!folder || !tempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring base = folder;
  if (!base.empty() && base.back() != L'/') base += L'/';
  if (prefix) base += std::wstring(prefix).substr(0, 3);
  static thread_local std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < 0x10000; ++attempt) {
    const UINT number = unique ? unique : (random() & 0xFFFF) | 1;
    wchar_t hex[8];
    std::swprintf(hex, 8, L"%X", number);
    const std::wstring name = base + hex + L".tmp";
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    if (unique) {  // Windows only builds the name when the caller chose the number.
      std::wmemcpy(tempFileName, name.c_str(), name.size() + 1);
      return number;
    }
    const int fd = ::open(NativeFromWide(name).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      std::wmemcpy(tempFileName, name.c_str(), name.size() + 1);
      return number;
    }
    if (errno != EEXIST) {
      FailWithErrno();
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
