#include "platform/vendor/catchhelper/dump_catch.h"
#include "platform/vendor/catchhelper/module/DumpCatchMgr.h"

// The one manager of the process, never destroyed (see DumpCatchMgr).
extern "C" __attribute__((visibility("default"))) IBLLDumpCatchMgrExport* getBLLDumpCatchMgrExportInterface() {
  static DumpCatchMgr* manager = new DumpCatchMgr;
  return manager;
}
