#pragma once
// Starting programs and waiting for them, with Win32's names over posix_spawn. A program gets an
// argument vector, never a command line: no shell reads it, so blanks, quotes and shell
// characters in arguments reach the program unchanged. A child inherits only the standard
// handles its STARTUPINFOW names (a missing one is /dev/null), no other descriptor. Each child
// leads a process group of its own, which a job object (job_object.h) can end as a whole.
// WaitForSingleObject (handles.h) waits for a process handle.
// Threading: every function may be called from any thread.
#include <string>
#include <vector>

#include "platform/win32/process/show_commands.h"
#include "platform/win32/shell/handles.h"

inline constexpr DWORD STARTF_USESHOWWINDOW = 0x1;
inline constexpr DWORD STARTF_USESTDHANDLES = 0x100;
inline constexpr DWORD STILL_ACTIVE = 259;

struct STARTUPINFOW {
  DWORD cb;
  DWORD dwFlags;
  WORD wShowWindow;  // X11 programs choose their own first state; kept for the record
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;  // always null: Linux has no handle of a child's first thread
  DWORD dwProcessId;
  DWORD dwThreadId;
};

// Starts `applicationName` (a path; a bare name is looked up in PATH) with `arguments` as its
// argv[1..]. Fails with ERROR_FILE_NOT_FOUND when the program does not exist.
BOOL CreateProcessW(LPCWSTR applicationName, const std::vector<std::wstring>& arguments, BOOL inheritHandles,
                    DWORD creationFlags, LPCWSTR currentDirectory, const STARTUPINFOW* startup,
                    PROCESS_INFORMATION* info);
// Kills the process; its exit code then reads as `exitCode`.
BOOL TerminateProcess(HANDLE process, UINT exitCode);
// STILL_ACTIVE while it runs; the exit status when it ended, 128 + the signal when a signal
// other than our own TerminateProcess ended it, 128 when another part of the process took its
// status. (Starting a child gives SIGCHLD back its default where it was ignored, so that the
// kernel keeps the statuses.)
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
DWORD GetProcessId(HANDLE process);
// A descriptor that turns readable when the process ends, owned by its handle; -1 where the kernel
// gives none.
int ProcessEndDescriptor(HANDLE process);
