#include "platform/kit/skin/shared_section.h"

#include <string>
#include <string_view>

#include "platform/kit/core/kit_string.h"
#include "platform/kit/res/SResProviderMgr.h"
#include "platform/win32/core/debug.h"

namespace SOUI {

pugi::xml_node SharedSectionEntries(pugi::xml_node section, pugi::xml_document& holder) {
  pugi::xml_attribute src = section.attribute("src");
  if (!src) return pugi::xml_node();
  const std::wstring address = Utf8ToW(src.value());
  SResProviderMgr* mgr = SResProviderMgr::Current();
  if (!mgr || !mgr->LoadXmlDoc(holder, address)) {
    OutputDebugStringW((L"shared section: \"" + address + L"\" not found\n").c_str());
    return pugi::xml_node();
  }
  pugi::xml_node top = holder.document_element();
  if (std::string_view(top.name()) == section.name()) return top;
  pugi::xml_node inner = top.child(section.name());
  return inner ? inner : top;
}

}  // namespace SOUI
