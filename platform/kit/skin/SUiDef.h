#pragma once
// The UI definition: the default font and size, the named strings, colours, skins and styles
// ("values:*" resources or inline elements) and the default attributes per tag ("objattr").
//
// Threading: user-interface thread.
#include <string>

namespace SOUI {

class SUiDef {
 public:
  // Loads the definition of that resource address ("UIDEF:XML_INIT"); false when it is missing.
  static bool Load(const std::wstring& address);
  // Loads the system resources: "XML:SYS_XML_SKIN" into the system skin pool (the others are
  // read by the controls that use them).
  static bool LoadSystemResources();
};

}  // namespace SOUI
