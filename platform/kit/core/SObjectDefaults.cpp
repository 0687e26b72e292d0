#include "platform/kit/core/SObjectDefaults.h"

#include <map>

#include "platform/kit/core/SObject.h"
#include "platform/kit/core/kit_string.h"

namespace SOUI {
namespace {

std::map<std::wstring, SObjectDefaults::Attributes>& Table() {
  static std::map<std::wstring, SObjectDefaults::Attributes> table;
  return table;
}

}  // namespace

void SObjectDefaults::Load(pugi::xml_node objattr) {
  Clear();
  for (pugi::xml_node tag : objattr.children()) {
    Attributes& attrs = Table()[ToLowerW(Utf8ToW(tag.name()))];
    for (pugi::xml_attribute a : tag.attributes()) attrs.emplace_back(Utf8ToW(a.name()), Utf8ToW(a.value()));
  }
}

void SObjectDefaults::Clear() { Table().clear(); }

const SObjectDefaults::Attributes& SObjectDefaults::Get(const std::wstring& tag, int objectType) {
  static const Attributes none;
  // Only windows take defaults: a skin and a window may share a tag.
  if (objectType != Window) return none;
  auto it = Table().find(ToLowerW(tag));
  return it == Table().end() ? none : it->second;
}

}  // namespace SOUI
