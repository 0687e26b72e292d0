// The module's four exports.
#include <mutex>

#include "platform/vendor/adv/adv_module.h"
#include "platform/vendor/adv/module/AdvertiseMgr.h"

#define ADV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::mutex g_sharedMgrLock;
AdvertiseMgr* g_sharedMgr = nullptr;

}  // namespace

ADV_EXPORT IBLLAdvertiseMgr* getBLLAdvertiseMgrDLL() {
  std::lock_guard<std::mutex> lock(g_sharedMgrLock);
  if (!g_sharedMgr) g_sharedMgr = new AdvertiseMgr;
  return g_sharedMgr;
}

ADV_EXPORT IBLLAdvertiseMgr* getBLLAdvertiseMgrDLL2() { return new AdvertiseMgr; }

ADV_EXPORT void releaseBLLAdvertiseMgrDLL() {
  std::lock_guard<std::mutex> lock(g_sharedMgrLock);
  delete g_sharedMgr;
  g_sharedMgr = nullptr;
}

ADV_EXPORT void releaseBLLAdvertiseMgrDLL2(IBLLAdvertiseMgr** mgr) {
  if (!mgr) return;
  delete static_cast<AdvertiseMgr*>(*mgr);
  *mgr = nullptr;
}
