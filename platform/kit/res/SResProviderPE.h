#pragma once
// The resources compiled into the executable. Files under the Qt resource folder ":/uires" are
// addressed as "TYPE:NAME" where TYPE is the folder under it and NAME the file name without its
// extension (":/uires/layout/xml_mainwnd.xml" is "LAYOUT:XML_MAINWND"), both without regard to
// case. A module instance names the executable; every module shares the one resource tree here.
//
// Threading: user-interface thread.
#include <map>
#include <string>
#include <utility>

#include "platform/kit/res/IResProvider.h"
#include "platform/win32/core/types.h"

namespace SOUI {

inline constexpr const char* kResourceRoot = ":/uires";

class SResProviderPE : public IResProvider {
 public:
  SResProviderPE();
  // Indexes the resources of the module (again on every call).
  BOOL Init(HINSTANCE instance);
  bool HasResource(const std::wstring& type, const std::wstring& name) const override;
  QByteArray GetRawBuffer(const std::wstring& type, const std::wstring& name) const override;

 private:
  // (upper-case type, upper-case name) -> Qt resource path
  std::map<std::pair<std::wstring, std::wstring>, QString> index_;
};

}  // namespace SOUI
