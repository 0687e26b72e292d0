#include "platform/kit/skin/SSkinPool.h"

#include <algorithm>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/win32/core/debug.h"

namespace SOUI {

int SSkinPool::LoadSkins(pugi::xml_node skinElement) {
  SObjectFactoryMgr* factories = SObjectFactoryMgr::Current();
  if (!factories) return 0;
  int made = 0;
  for (pugi::xml_node child : skinElement.children()) {
    if (child.type() != pugi::node_element) continue;
    std::wstring tag = Utf8ToW(child.name());
    ISkinObj* skin = factories->CreateObjectAs<ISkinObj>(tag, Skin);
    if (!skin) {
      OutputDebugStringW((L"skin pool: no skin class \"" + tag + L"\"\n").c_str());
      continue;
    }
    skin->InitFromXml(child);
    CAutoRefPtr<ISkinObj> held = AdoptRef(skin);
    if (skin->GetName().empty()) continue;
    AddSkin(skin->GetName(), held);
    ++made;
  }
  return made;
}

void SSkinPool::AddSkin(const std::wstring& name, CAutoRefPtr<ISkinObj> skin) {
  RemoveSkin(name);  // a new skin replaces every scaled copy of the old one
  int scale = skin->GetScale();
  skins_[{name, scale}] = std::move(skin);
}

bool SSkinPool::RemoveSkin(const std::wstring& name) {
  bool removed = false;
  for (auto it = skins_.begin(); it != skins_.end();) {
    if (it->first.first == name) {
      it = skins_.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  return removed;
}

void SSkinPool::RemoveAll() { skins_.clear(); }

ISkinObj* SSkinPool::GetSkin(const std::wstring& name, int scale) {
  auto exact = skins_.find({name, scale});
  if (exact != skins_.end()) return exact->second;
  auto any = std::find_if(skins_.begin(), skins_.end(), [&](const auto& e) { return e.first.first == name; });
  if (any == skins_.end()) return nullptr;
  CAutoRefPtr<ISkinObj> scaled = any->second->Scale(scale);
  ISkinObj* result = scaled;
  skins_[{name, scale}] = std::move(scaled);
  return result;
}

SSkinPoolMgr& SSkinPoolMgr::Instance() {
  static SSkinPoolMgr mgr;
  return mgr;
}

void SSkinPoolMgr::PushSkinPool(SSkinPool* pool) { stack_.emplace_back(pool); }

bool SSkinPoolMgr::PopSkinPool(SSkinPool* pool) {
  auto it = std::find_if(stack_.begin(), stack_.end(), [&](const auto& p) { return p.get() == pool; });
  if (it == stack_.end()) return false;
  stack_.erase(it);
  return true;
}

ISkinObj* SSkinPoolMgr::GetSkin(const std::wstring& name, int scale) {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if (ISkinObj* s = (*it)->GetSkin(name, scale)) return s;
  }
  if (ISkinObj* s = global_.GetSkin(name, scale)) return s;
  return system_.GetSkin(name, scale);
}

ISkinObj* GetBuiltinSkin(const std::wstring& name, int scale) { return SSkinPoolMgr::Instance().GetSkin(name, scale); }

}  // namespace SOUI
