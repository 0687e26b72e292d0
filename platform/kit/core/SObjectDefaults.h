#pragma once
// Default attributes per tag (the UI definition's "objattr" section). Objects made from a layout
// take these before their element's own attributes.
//
// Threading: user-interface thread.
#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

namespace SOUI {

class SObjectDefaults {
 public:
  using Attributes = std::vector<std::pair<std::wstring, std::wstring>>;
  // Replaces the defaults by the children of an "objattr" element (tags compared without case).
  static void Load(pugi::xml_node objattr);
  static void Clear();
  static const Attributes& Get(const std::wstring& tag, int objectType);
};

}  // namespace SOUI
