#include "platform/win32/process/named_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/win32/folders/data_folder.h"
#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/named_pipe_path.h"

namespace {

class NamedMutexObject : public KernelObject {
 public:
  explicit NamedMutexObject(int fd) : fd_(fd) {}
  ~NamedMutexObject() override { close(fd_); }
  int Descriptor() const override { return fd_; }

 private:
  int fd_;
};

}  // namespace

HANDLE CreateMutexW(void*, BOOL initialOwner, LPCWSTR name) {
  if (!name || !*name || initialOwner) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  // Without a runtime folder the lock file lives in the data folder.
  const auto file = RuntimeLeafPath(name, ".mutex", DataFolderPath().string());
  if (!file) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const std::filesystem::path path = *file;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // Another open file description holding the lock is another holder of the name.
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  HANDLE handle = RegisterHandle(std::make_shared<NamedMutexObject>(fd));
  SetLastError(held ? ERROR_ALREADY_EXISTS : 0);
  return handle;
}
