#pragma once
// The crash catcher module "catchhelper.dll" as the program and the module both see it: the
// export, its manager and the observer the manager calls back.
//
// The module catches fatal signals in the crashing process and only writes a report there (its
// heap and locks may be broken); the next run hands the newest unsent report to the observers.
#include "platform/win32/core/exception_info.h"

inline constexpr wchar_t kDumpCatchModuleName[] = L"catchhelper.dll";
inline constexpr char kDumpCatchExportName[] = "getBLLDumpCatchMgrExportInterface";

class CDumpCatchObserverBase {
 public:
  // A report of an earlier crash: for a signal the code is its number, the flags its si_code, the
  // address the instruction pointer, and SIGSEGV and SIGBUS carry two parameters (0, the fault
  // address). `dumpFileName` names the report in CrashReportFolder(). 0 keeps the report pending
  // for the next run; anything else marks it handled.
  virtual int OnDumpCaught(EXCEPTION_POINTERS* info, const char* dumpFileName) = 0;

 protected:
  ~CDumpCatchObserverBase() = default;
};

class IBLLDumpCatchMgr {
 public:
  // The first registration installs the crash handlers. The observer is not owned and must live
  // until the process ends.
  virtual void RegisterObserver(CDumpCatchObserverBase* observer) = 0;
  // Hands the newest unsent report to every observer on the catcher's own thread and returns at
  // once, having marked every unsent file that is no report as handled; a second call while a
  // delivery runs does nothing.
  virtual void DeliverPendingReports() = 0;
  // Waits until a delivery under way has ended.
  virtual void WaitForDelivery() = 0;

 protected:
  ~IBLLDumpCatchMgr() = default;
};

class IBLLDumpCatchMgrExport {
 public:
  virtual IBLLDumpCatchMgr* GetDumpCatchMgr() = 0;

 protected:
  ~IBLLDumpCatchMgrExport() = default;
};

using GetDumpCatchMgrExportFn = IBLLDumpCatchMgrExport* (*)();
