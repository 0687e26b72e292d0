#include "platform/kit/skin/SStylePool.h"

#include <algorithm>

#include "platform/kit/core/kit_string.h"

namespace SOUI {

int SStylePool::Init(pugi::xml_node styleElement) {
  int taken = 0;
  for (pugi::xml_node cls : styleElement.children()) {
    pugi::xml_attribute name = cls.attribute("name");
    if (!name) continue;
    StyleAttributes attrs;
    for (pugi::xml_attribute a : cls.attributes()) {
      if (a == name) continue;
      attrs.emplace_back(Utf8ToW(a.name()), Utf8ToW(a.value()));
    }
    AddStyle(Utf8ToW(name.value()), std::move(attrs));
    ++taken;
  }
  return taken;
}

void SStylePool::AddStyle(const std::wstring& name, StyleAttributes attributes) { styles_[name] = std::move(attributes); }

const StyleAttributes* SStylePool::GetStyle(const std::wstring& name) const {
  auto it = styles_.find(name);
  return it == styles_.end() ? nullptr : &it->second;
}

SStylePoolMgr& SStylePoolMgr::Instance() {
  static SStylePoolMgr mgr;
  return mgr;
}

void SStylePoolMgr::PushStylePool(SStylePool* pool) {
  if (pool) stack_.emplace_back(pool);
}

bool SStylePoolMgr::PopStylePool(SStylePool* pool) {
  auto it = std::find_if(stack_.begin(), stack_.end(), [&](const auto& p) { return p.get() == pool; });
  if (it == stack_.end()) return false;
  stack_.erase(it);
  return true;
}

const StyleAttributes* SStylePoolMgr::GetStyle(const std::wstring& name) const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if (const StyleAttributes* s = (*it)->GetStyle(name)) return s;
  }
  return global_.GetStyle(name);
}

}  // namespace SOUI
