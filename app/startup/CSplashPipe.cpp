#include "app/startup/CSplashPipe.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/win32/core/debug.h"
#include "platform/win32/process/job_object.h"
#include "platform/win32/process/process.h"
#include "platform/win32/shell/handles.h"
#include "platform/win32/windows/process_image.h"

namespace {

constexpr DWORD kRetryMs = 20;

// Rounded up: a wait for the whole milliseconds left, rounded down, ends before the deadline.
DWORD MsLeft(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  return static_cast<DWORD>(std::max<long long>(0, left));
}

bool Running(HANDLE process) { return process != INVALID_HANDLE_VALUE && process != nullptr; }

}  // namespace

CSplashPipe::~CSplashPipe() {
  if (job_) CloseHandle(job_);
  if (Running(child_.GetProcess())) TerminateProcess(child_.GetProcess(), kEndedExitCode);
  // The child's holder waits for the process and closes its handle when it goes.
}

void CSplashPipe::LaunchLoadingSplash() {
  const std::vector<std::wstring> arguments = {L"--pipename",   CPipeServer::kPipeName,
                                               L"--pid",        std::to_wstring(GetCurrentProcessId()),
                                               L"--resoure_dir", kResourceDir};
  if (child_.Create(kProgram, arguments) != CChildProcess::kStarted || !Running(child_.GetProcess())) return;
  job_ = CreateJobObjectW(nullptr, kJobName);
  if (!job_) return;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
  AssignProcessToJobObject(job_, child_.GetProcess());
}

std::string CSplashPipe::ProgressLine(int value) { return "progress:" + std::to_string(std::max(value, 0)) + "\n"; }

std::string CSplashPipe::StateLine(const std::string& text) {
  std::string line = "state:" + text;
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line + "\n";
}

std::string CSplashPipe::ExitLine() { return "exit:\n"; }

bool CSplashPipe::Write(const std::string& line) {
  if (pipe_.GetHandle() == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  return WriteFile(pipe_.GetHandle(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) != FALSE;
}

void CSplashPipe::Send(const std::string& line, std::string& missed) {
  missed = line;
  for (std::string* kept : {&missedState_, &missedProgress_})
    if (!kept->empty() && Write(*kept)) kept->clear();
}

void CSplashPipe::SendSplashProgress(int value) { Send(ProgressLine(value), missedProgress_); }

void CSplashPipe::SendSplashState(const std::string& text) { Send(StateLine(text), missedState_); }

void CSplashPipe::FinishSplash() {
  const HANDLE process = child_.GetProcess();
  bool told = Write(ExitLine());
  OutputDebugStringW(L"等待启动动画退出\n");
  if (Running(process)) {
    // A splash still starting has not opened the pipe yet: it is told as soon as it has, within
    // the same bound, rather than left to time out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFinishWaitMs);
    while (!told && MsLeft(deadline) > 0 && WaitForSingleObject(process, kRetryMs) != WAIT_OBJECT_0)
      told = Write(ExitLine());
    if (WaitForSingleObject(process, MsLeft(deadline)) != WAIT_OBJECT_0) TerminateProcess(process, kEndedExitCode);
  }
  DWORD exitCode = 0;
  child_.Wait(exitCode);
  OutputDebugStringW(L"动画退出成功\n");
}

CSplashPipe* GetSplashPipe() {
  static CSplashPipe pipe;
  return &pipe;
}
