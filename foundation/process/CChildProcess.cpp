#include "foundation/process/CChildProcess.h"

#include "platform/win32/process/process.h"
#include "platform/win32/process/shell_execute.h"
#include "platform/win32/shell/last_error.h"

namespace {

constexpr wchar_t kOpenVerb[] = L"open";

// The length of the command line Windows would have seen: the program, then each argument after
// a blank.
std::size_t CommandLineLength(const std::wstring& program, const std::vector<std::wstring>& arguments) {
  std::size_t length = program.size();
  for (const auto& argument : arguments) length += 1 + argument.size();
  return length;
}

int FailureCode() {
  return GetLastError() == ERROR_FILE_NOT_FOUND ? CChildProcess::kProgramNotFound : CChildProcess::kStartFailed;
}

}  // namespace

CChildProcess::~CChildProcess() {
  if (process_ == INVALID_HANDLE_VALUE || !process_) return;
  DWORD exitCode = 0;
  WaitForSingleObject(process_, INFINITE);
  GetExitCodeProcess(process_, &exitCode);
  CloseHandle(process_);
}

int CChildProcess::Create(const std::wstring& program, const std::vector<std::wstring>& arguments) {
  if (CommandLineLength(program, arguments) > kMaxCommandLine) return kStartFailed;
  STARTUPINFOW startup{sizeof(STARTUPINFOW), STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES, SW_SHOWNORMAL,
                       stdInput_, stdOutput_, stdOutput_};
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), arguments, TRUE, 0, nullptr, &startup, &info)) return FailureCode();
  process_ = info.hProcess;
  return kStarted;
}

int CChildProcess::ShellOpen(const std::wstring& program, const std::vector<std::wstring>& arguments, bool hide) {
  if (!arguments.empty() && CommandLineLength(program, arguments) > kMaxCommandLine) return kStartFailed;
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpVerb = kOpenVerb;
  info.lpFile = program.c_str();
  info.lpArguments = &arguments;
  info.nShow = hide ? SW_HIDE : SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info)) return FailureCode();
  process_ = info.hProcess ? info.hProcess : INVALID_HANDLE_VALUE;
  return kStarted;
}

bool CChildProcess::Terminate() {
  if (process_ == INVALID_HANDLE_VALUE) return true;
  return TerminateProcess(process_, 1);
}

bool CChildProcess::Wait(DWORD& exitCode) {
  if (process_ == INVALID_HANDLE_VALUE) return true;
  if (WaitForSingleObject(process_, INFINITE) == WAIT_FAILED) return false;
  return GetExitCodeProcess(process_, &exitCode);
}
