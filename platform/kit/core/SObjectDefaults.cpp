#include "platform/kit/core/SObjectDefaults.h"

#include <map>

#include "platform/kit/core/SObject.h"
#include "platform/kit/core/kit_string.h"

namespace SOUI {
namespace {

std::map<std::wstring, SObjectDefaults::Attributes>& DefaultsTable() {
  static std::map<std::wstring, SObjectDefaults::Attributes> table;
  return table;
}

}  // namespace

void SObjectDefaults::Load(pugi::xml_node objattr) {
  Clear();
  for (pugi::xml_node tag : objattr.children()) {
    Attributes& attrs = DefaultsTable()[ToLowerW(Utf8ToW(tag.name()))];
    for (pugi::xml_attribute a : tag.attributes()) attrs.emplace_back(Utf8ToW(a.name()), Utf8ToW(a.value()));
  }
}

void SObjectDefaults::Clear() { DefaultsTable().clear(); }

const SObjectDefaults::Attributes& SObjectDefaults::Get(const std::wstring& tag, int objectType) {
  static const Attributes none;
  // Only windows take defaults: a skin and a window may share a tag.
  if (objectType != Window) return none;
  auto it = DefaultsTable().find(ToLowerW(tag));
  return it == DefaultsTable().end() ? none : it->second;
}

}  // namespace SOUI
