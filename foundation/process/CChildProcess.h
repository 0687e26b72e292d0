#pragma once
// A child process started with given standard handles. The program gets its arguments as a
// vector, never through a shell. Owned by one thread at a time.
#include <string>
#include <vector>

#include "platform/win32/core/types.h"

class CChildProcess {
 public:
  static constexpr int kStarted = 0;
  static constexpr int kProgramNotFound = -23;
  static constexpr int kStartFailed = -22;
  static constexpr std::size_t kMaxCommandLine = 8192;

  CChildProcess() = default;
  // Waits for a started process to end.
  ~CChildProcess();
  CChildProcess(const CChildProcess&) = delete;
  CChildProcess& operator=(const CChildProcess&) = delete;

  // kStarted, kProgramNotFound, or kStartFailed (also when program and arguments joined by
  // blanks exceed kMaxCommandLine characters; nothing is started then).
  int Create(const std::wstring& program, const std::vector<std::wstring>& arguments);
  // Opens through the shell: a program is started, a document or folder opened by its handler.
  int ShellOpen(const std::wstring& program, const std::vector<std::wstring>& arguments, bool hide);
  bool Terminate();
  // Waits for the end and reads the exit code; true when there is no process.
  bool Wait(DWORD& exitCode);
  // The started process, INVALID_HANDLE_VALUE before a start.
  HANDLE GetProcess() const { return process_; }
  void SetStdInput(HANDLE input) { stdInput_ = input; }
  void SetStdOutput(HANDLE output) { stdOutput_ = output; }

 private:
  HANDLE stdInput_ = INVALID_HANDLE_VALUE;
  HANDLE stdOutput_ = INVALID_HANDLE_VALUE;
  HANDLE process_ = INVALID_HANDLE_VALUE;
};
