#include "services/advertise/CBLLAdvertiseMgrLoader.h"

#include "foundation/text/text_format.h"
#include "platform/win32/core/debug.h"
#include "platform/win32/modules/library.h"

namespace {

constexpr wchar_t kNoModuleLine[] = L"advertisement module %ls not loaded: the ad area stays empty\n";
constexpr wchar_t kNoExportLine[] = L"advertisement module %ls lacks %hs: the ad area stays empty\n";

template <class Fn>
bool Resolve(HMODULE module, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(GetProcAddress(module, name));
  return fn != nullptr;
}

}  // namespace

CBLLAdvertiseMgrLoader::CBLLAdvertiseMgrLoader(std::wstring moduleName) { Load(moduleName); }

CBLLAdvertiseMgrLoader::~CBLLAdvertiseMgrLoader() { Unload(); }

bool CBLLAdvertiseMgrLoader::Load(const std::wstring& moduleName) {
  module_ = LoadLibraryW(moduleName.c_str());
  if (!module_) {
    OutputDebugStringW(FormatW(kNoModuleLine, moduleName.c_str()).c_str());
    return false;
  }
  // The exports in their fixed order: the first missing one is named.
  const char* missing = !Resolve(module_, kGetAdvertiseMgrExport, getMgr_)        ? kGetAdvertiseMgrExport
                        : !Resolve(module_, kGetAdvertiseMgr2Export, getMgr2_)    ? kGetAdvertiseMgr2Export
                        : !Resolve(module_, kReleaseAdvertiseMgrExport, releaseMgr_) ? kReleaseAdvertiseMgrExport
                        : !Resolve(module_, kReleaseAdvertiseMgr2Export, releaseMgr2_) ? kReleaseAdvertiseMgr2Export
                                                                                      : nullptr;
  if (missing) {
    OutputDebugStringW(FormatW(kNoExportLine, moduleName.c_str(), missing).c_str());
    Unload();
    return false;
  }
  return true;
}

void CBLLAdvertiseMgrLoader::Unload() {
  if (mgrTaken_ && releaseMgr_) releaseMgr_();
  mgrTaken_ = false;
  if (module_) FreeLibrary(module_);
  module_ = nullptr;
  getMgr_ = getMgr2_ = nullptr;
  releaseMgr_ = nullptr;
  releaseMgr2_ = nullptr;
}

IBLLAdvertiseMgr* CBLLAdvertiseMgrLoader::GetMgr() {
  if (!getMgr_) return nullptr;
  mgrTaken_ = true;
  return getMgr_();
}

IBLLAdvertiseMgr* CBLLAdvertiseMgrLoader::GetMgr2() { return getMgr2_ ? getMgr2_() : nullptr; }

void CBLLAdvertiseMgrLoader::ReleaseMgr2(IBLLAdvertiseMgr** mgr) {
  if (releaseMgr2_ && mgr && *mgr) releaseMgr2_(mgr);
}
