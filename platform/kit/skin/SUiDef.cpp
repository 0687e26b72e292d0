#include "platform/kit/skin/SUiDef.h"

#include <pugixml.hpp>

#include "platform/kit/core/SObjectDefaults.h"
#include "platform/kit/core/kit_string.h"
#include "platform/kit/res/SResProviderMgr.h"
#include "platform/kit/skin/SFontPool.h"
#include "platform/kit/skin/SNamedValue.h"
#include "platform/kit/skin/SSkinPool.h"
#include "platform/kit/skin/SStylePool.h"
#include "platform/kit/skin/shared_section.h"

namespace SOUI {
namespace {

constexpr const wchar_t* kSystemSkinResource = L"XML:SYS_XML_SKIN";

// A section is written in place or names a resource of its entries by "src" (shared_section.h);
// of a section that names one, only the resource's entries are read.
pugi::xml_node Section(pugi::xml_node root, const char* name, pugi::xml_document& holder) {
  pugi::xml_node node = root.child(name);
  if (!node || !node.attribute("src")) return node;
  return SharedSectionEntries(node, holder);
}

}  // namespace

bool SUiDef::Load(const std::wstring& address) {
  SResProviderMgr* mgr = SResProviderMgr::Current();
  pugi::xml_document doc;
  if (!mgr || !mgr->LoadXmlDoc(doc, address)) return false;
  pugi::xml_node root = doc.document_element();
  if (pugi::xml_node font = root.child("font"))
    SFontPool::Instance().SetDefaultFont(Utf8ToW(font.attribute("face").value()), font.attribute("size").as_int(0));
  pugi::xml_document strings, colors, skins, styles, objattr;
  if (pugi::xml_node n = Section(root, "string", strings)) SNamedString::Instance().Init(n);
  if (pugi::xml_node n = Section(root, "color", colors)) SNamedColor::Instance().Init(n);
  if (pugi::xml_node n = Section(root, "skin", skins)) SSkinPoolMgr::Instance().GlobalPool()->LoadSkins(n);
  if (pugi::xml_node n = Section(root, "style", styles)) SStylePoolMgr::Instance().GlobalPool()->Init(n);
  if (pugi::xml_node n = Section(root, "objattr", objattr)) SObjectDefaults::Load(n);
  return true;
}

bool SUiDef::LoadSystemResources() {
  SResProviderMgr* mgr = SResProviderMgr::Current();
  pugi::xml_document doc;
  if (!mgr || !mgr->LoadXmlDoc(doc, kSystemSkinResource)) return false;
  pugi::xml_node root = doc.document_element();
  pugi::xml_node skins = std::string_view(root.name()) == "skin" ? root : root.child("skin");
  SSkinPoolMgr::Instance().SystemPool()->LoadSkins(skins);
  return true;
}

}  // namespace SOUI
