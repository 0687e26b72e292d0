#pragma once
// The start-up's use of the crash catcher: load it, register the run's observer, and once the main
// window shows hand the observer the report of an earlier crash.
//
// Threading: the user-interface thread.
#include "platform/vendor/catchhelper/dump_catch.h"
#include "services/crash/CBLLDumpCatchUpload.h"
#include "services/crash/CCatchHelperDll.h"

// The catcher's manager with `observer` registered; null when the catcher did not load (its box
// has been shown) and the run goes on without crash reports.
IBLLDumpCatchMgr* RegisterCrashObserver(CCatchHelperDll& catcher, CBLLDumpCatchUpload& observer);
