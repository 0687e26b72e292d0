#pragma once
// The loader of the advertisement module from the program folder: its handle and its four exports.
// The module is optional: when it or an export is missing a debug line says so, nothing stays
// loaded and every getter answers null. The loader is the one place that releases the shared
// manager (only when it handed it out) and frees the module, once, when it goes.
//
// Threading: made and destroyed on one thread; GetMgr2 and ReleaseMgr2 may be called from any
// thread while the loader lives.
#include <string>

#include "platform/vendor/adv/adv_module.h"
#include "platform/win32/core/types.h"

class CBLLAdvertiseMgrLoader {
 public:
  // Loads at once. Tests name another module of the program folder.
  explicit CBLLAdvertiseMgrLoader(std::wstring moduleName = kAdvModuleName);
  virtual ~CBLLAdvertiseMgrLoader();
  CBLLAdvertiseMgrLoader(const CBLLAdvertiseMgrLoader&) = delete;
  CBLLAdvertiseMgrLoader& operator=(const CBLLAdvertiseMgrLoader&) = delete;

  bool IsLoaded() const { return module_ != nullptr; }
  // The module's one shared manager.
  IBLLAdvertiseMgr* GetMgr();
  // A fresh manager for one task, to be handed back with ReleaseMgr2.
  IBLLAdvertiseMgr* GetMgr2();
  // Ends a manager of GetMgr2 and clears the pointer.
  void ReleaseMgr2(IBLLAdvertiseMgr** mgr);

 private:
  bool Load(const std::wstring& moduleName);
  void Unload();

  HMODULE module_ = nullptr;
  GetAdvertiseMgrFn getMgr_ = nullptr;
  GetAdvertiseMgrFn getMgr2_ = nullptr;
  ReleaseAdvertiseMgrFn releaseMgr_ = nullptr;
  ReleaseAdvertiseMgr2Fn releaseMgr2_ = nullptr;
  bool mgrTaken_ = false;
};
