#pragma once
// Job objects with Win32's names, for keeping helper programs from outliving us. Every process we
// start leads a process group of its own (see process.h); a job holds the groups of the processes
// assigned to it. With JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE the groups are killed when the job's
// handle is closed, and also when this process ends in any way: a small guard process, told of
// our end by the kernel (PR_SET_PDEATHSIG), kills them then. Named jobs are not shared between
// processes here. Threading: any thread.
#include <cstddef>

#include "platform/win32/shell/handles.h"

inline constexpr DWORD JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE = 0x2000;
inline constexpr int JobObjectExtendedLimitInformation = 9;

struct JOBOBJECT_BASIC_LIMIT_INFORMATION {
  LONGLONG PerProcessUserTimeLimit;
  LONGLONG PerJobUserTimeLimit;
  DWORD LimitFlags;
  std::size_t MinimumWorkingSetSize;
  std::size_t MaximumWorkingSetSize;
  DWORD ActiveProcessLimit;
  ULONG_PTR Affinity;
  DWORD PriorityClass;
  DWORD SchedulingClass;
};

struct IO_COUNTERS {
  ULONGLONG ReadOperationCount;
  ULONGLONG WriteOperationCount;
  ULONGLONG OtherOperationCount;
  ULONGLONG ReadTransferCount;
  ULONGLONG WriteTransferCount;
  ULONGLONG OtherTransferCount;
};

struct JOBOBJECT_EXTENDED_LIMIT_INFORMATION {
  JOBOBJECT_BASIC_LIMIT_INFORMATION BasicLimitInformation;
  IO_COUNTERS IoInfo;
  std::size_t ProcessMemoryLimit;
  std::size_t JobMemoryLimit;
  std::size_t PeakProcessMemoryUsed;
  std::size_t PeakJobMemoryUsed;
};

HANDLE CreateJobObjectW(void* security, LPCWSTR name);
// Only the extended limit information and its kill-on-close flag are kept; other limits are
// refused with ERROR_NOT_SUPPORTED.
BOOL SetInformationJobObject(HANDLE job, int infoClass, void* info, DWORD length);
BOOL AssignProcessToJobObject(HANDLE job, HANDLE process);
BOOL TerminateJobObject(HANDLE job, UINT exitCode);
