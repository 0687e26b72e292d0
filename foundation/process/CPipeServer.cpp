#include "foundation/process/CPipeServer.h"

#include "platform/win32/process/named_pipe.h"

namespace {
constexpr DWORD kOpenMode = PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | WRITE_DAC;
constexpr DWORD kPipeMode = PIPE_REJECT_REMOTE_CLIENTS | PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT;
constexpr DWORD kInstances = 1;
constexpr DWORD kDefaultTimeout = 0;
}  // namespace

CPipeServer::CPipeServer()
    : pipe_(CreateNamedPipeW(kPipeName, kOpenMode, kPipeMode, kInstances, kBufferSize, kBufferSize, kDefaultTimeout,
                             nullptr)) {}

CPipeServer::~CPipeServer() {
  if (pipe_ != INVALID_HANDLE_VALUE) CloseHandle(pipe_);
}
