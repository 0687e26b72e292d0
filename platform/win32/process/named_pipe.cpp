#include "platform/win32/process/named_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/win32/shell/descriptor_object.h"
#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/named_pipe_path.h"

namespace {

constexpr char kLockSuffix[] = ".lock";
constexpr int kListenBacklog = 4;
constexpr mode_t kSocketMode = 0600;

class PipeServerObject : public KernelObject {
 public:
  PipeServerObject(int listenFd, int lockFd, std::string path)
      : listenFd_(listenFd), lockFd_(lockFd), path_(std::move(path)) {}
  ~PipeServerObject() override {
    ::unlink(path_.c_str());  // while the lock is still held, so no new server's socket is removed
    ::close(listenFd_);
    ::close(lockFd_);
  }

  BOOL Connect() {
    if (Client()) {
      SetLastError(ERROR_PIPE_CONNECTED);
      return FALSE;
    }
    int fd;
    do {
      fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return FailWithErrno();
    std::lock_guard lock(mutex_);
    client_ = std::make_shared<DescriptorObject>(fd, true);
    return TRUE;
  }

  BOOL Disconnect() {
    std::lock_guard lock(mutex_);
    client_.reset();
    return TRUE;
  }

  BOOL Read(void* buffer, DWORD size, DWORD* done) override {
    auto client = ClientOrWaiting();
    return client ? client->Read(buffer, size, done) : NotConnected();
  }
  BOOL Write(const void* buffer, DWORD size, DWORD* done) override {
    auto client = ClientOrWaiting();
    return client ? client->Write(buffer, size, done) : NotConnected();
  }
  int Descriptor() const override {
    std::lock_guard lock(mutex_);
    return client_ ? client_->Descriptor() : -1;
  }

 private:
  std::shared_ptr<DescriptorObject> Client() const {
    std::lock_guard lock(mutex_);
    return client_;
  }
  // On Windows a client that opened the pipe is connected without ConnectNamedPipe; here it waits
  // in the listen queue until taken, which this does without blocking when one is there.
  std::shared_ptr<DescriptorObject> ClientOrWaiting() {
    if (auto client = Client()) return client;
    pollfd waiting{listenFd_, POLLIN, 0};
    if (::poll(&waiting, 1, 0) != 1 || !(waiting.revents & POLLIN)) return nullptr;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return nullptr;
    std::lock_guard lock(mutex_);
    if (!client_) client_ = std::make_shared<DescriptorObject>(fd, true);
    else ::close(fd);
    return client_;
  }
  static BOOL NotConnected() {
    SetLastError(ERROR_PIPE_LISTENING);
    return FALSE;
  }

  int listenFd_;
  int lockFd_;
  std::string path_;
  mutable std::mutex mutex_;
  std::shared_ptr<DescriptorObject> client_;
};

HANDLE Fail(DWORD code) {
  SetLastError(code);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

HANDLE CreateNamedPipeW(LPCWSTR name, DWORD openMode, DWORD, DWORD, DWORD, DWORD, DWORD, void*) {
  const auto path = name ? NamedPipeSocketPath(name) : std::nullopt;
  if (!path) return Fail(ERROR_INVALID_PARAMETER);
  // The lock file decides who owns the name: held for the server's life, released by the kernel
  // when the server's process dies, so a stale socket never blocks the name.
  const int lockFd = ::open((*path + kLockSuffix).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd < 0) return Fail(Win32ErrorFromErrno(errno));
  if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    ::close(lockFd);
    return Fail((openMode & FILE_FLAG_FIRST_PIPE_INSTANCE) ? ERROR_ACCESS_DENIED : ERROR_PIPE_BUSY);
  }
  ::unlink(path->c_str());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path->c_str(), sizeof(addr.sun_path) - 1);
  // Connecting needs write permission on the socket: only the owner keeps it. (The runtime folder
  // is private to the user anyway.)
  const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
                     ::chmod(path->c_str(), kSocketMode) == 0;
  if (!bound || ::listen(fd, kListenBacklog) != 0) {
    const DWORD code = Win32ErrorFromErrno(errno);
    if (fd >= 0) ::close(fd);
    ::close(lockFd);
    return Fail(code);
  }
  return RegisterHandle(std::make_shared<PipeServerObject>(fd, lockFd, *path));
}

BOOL ConnectNamedPipe(HANDLE pipe, void*) {
  auto server = LookupHandleAs<PipeServerObject>(pipe);
  if (!server) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return server->Connect();
}

BOOL DisconnectNamedPipe(HANDLE pipe) {
  auto server = LookupHandleAs<PipeServerObject>(pipe);
  if (!server) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return server->Disconnect();
}
