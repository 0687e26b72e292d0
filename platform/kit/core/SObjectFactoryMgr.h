#pragma once
// The store of object factories, a base of the application object. The last manager made is the
// one layouts create their objects through (Current).
//
// Threading: user-interface thread.
#include <map>
#include <memory>

#include "platform/kit/core/SObjectFactory.h"

namespace SOUI {

class SObjectFactoryMgr {
 public:
  SObjectFactoryMgr();
  virtual ~SObjectFactoryMgr();
  SObjectFactoryMgr(const SObjectFactoryMgr&) = delete;
  SObjectFactoryMgr& operator=(const SObjectFactoryMgr&) = delete;

  static SObjectFactoryMgr* Current();

  // Stores a copy of the factory under its object information. Without `replace` a key that is
  // already registered is refused (false) and the first factory stays.
  bool RegisterFactory(const SObjectFactory& factory, bool replace = false);
  template <class T>
  bool TplRegisterFactory(bool replace = false) {
    return RegisterFactory(TplSObjectFactory<T>(), replace);
  }

  // A new object of the tag, or null when no factory has it.
  SObject* CreateObject(const SObjectInfo& info) const;
  template <class T>
  T* CreateObjectAs(const std::wstring& tag, int type) const {
    SObject* o = CreateObject(SObjectInfo(tag, type));
    if (T* t = dynamic_cast<T*>(o)) return t;
    delete o;
    return nullptr;
  }

 private:
  std::map<SObjectInfo, std::unique_ptr<SObjectFactory>> factories_;
  SObjectFactoryMgr* previous_;
};

}  // namespace SOUI
