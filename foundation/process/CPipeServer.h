#pragma once
// The server end of the named pipe to the loading splash; the handle is INVALID_HANDLE_VALUE when
// another server already holds the name. Owned by one thread at a time.
#include "platform/win32/core/types.h"

class CPipeServer {
 public:
  static constexpr wchar_t kPipeName[] = L"\\\\.\\pipe\\VelmarisKorbLy";
  static constexpr DWORD kBufferSize = 10240;

  CPipeServer();
  ~CPipeServer();
  CPipeServer(const CPipeServer&) = delete;
  CPipeServer& operator=(const CPipeServer&) = delete;

  HANDLE GetHandle() const { return pipe_; }
  void SetHandle(HANDLE pipe) { pipe_ = pipe; }

 private:
  HANDLE pipe_;
};
