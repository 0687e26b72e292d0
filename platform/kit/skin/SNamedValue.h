#pragma once
// The application's named colours ("values:color") and named strings ("values:string"). Colour
// texts may name a colour of the table; "@string/NAME" and "@color/NAME" refer to entries.
//
// Threading: user-interface thread.
#include <pugixml.hpp>

#include <map>
#include <string>

#include "platform/kit/render/kit_color.h"

namespace SOUI {

class SNamedColor {
 public:
  static SNamedColor& Instance();
  // Takes the children of a "color" element: <c name="red" value="#ff0000"/> or name="value"
  // attribute pairs on the element itself.
  void Init(pugi::xml_node colorElement);
  bool Get(std::wstring_view name, COLORREF* out) const;
  void Clear() { colors_.clear(); }

 private:
  SNamedColor();
  std::map<std::wstring, COLORREF, std::less<>> colors_;
};

class SNamedString {
 public:
  static SNamedString& Instance();
  void Init(pugi::xml_node stringElement);
  // The entry for "@string/NAME", or the text itself when it is no reference.
  std::wstring Resolve(const std::wstring& text) const;
  void Clear() { strings_.clear(); }

 private:
  std::map<std::wstring, std::wstring> strings_;
};

}  // namespace SOUI
