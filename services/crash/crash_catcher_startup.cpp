#include "services/crash/crash_catcher_startup.h"

IBLLDumpCatchMgr* RegisterCrashObserver(CCatchHelperDll& catcher, CBLLDumpCatchUpload& observer) {
  IBLLDumpCatchMgrExport* exported = catcher.GetInterface();
  if (!exported) return nullptr;
  IBLLDumpCatchMgr* manager = exported->GetDumpCatchMgr();
  if (manager) manager->RegisterObserver(&observer);
  return manager;
}
