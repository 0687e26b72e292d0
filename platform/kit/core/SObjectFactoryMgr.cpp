#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {
namespace {
SObjectFactoryMgr* g_current = nullptr;
}

SObjectFactoryMgr::SObjectFactoryMgr() : previous_(g_current) { g_current = this; }

SObjectFactoryMgr::~SObjectFactoryMgr() {
  if (g_current == this) g_current = previous_;
}

SObjectFactoryMgr* SObjectFactoryMgr::Current() { return g_current; }

bool SObjectFactoryMgr::RegisterFactory(const SObjectFactory& factory, bool replace) {
  SObjectInfo info = factory.GetObjectInfo();
  auto it = factories_.find(info);
  if (it != factories_.end() && !replace) return false;
  factories_[info].reset(factory.Clone());
  return true;
}

SObject* SObjectFactoryMgr::CreateObject(const SObjectInfo& info) const {
  auto it = factories_.find(info);
  return it == factories_.end() ? nullptr : it->second->NewObject();
}

}  // namespace SOUI
