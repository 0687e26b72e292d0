#include "platform/kit/skin/SUiDef.h"

#include <pugixml.hpp>

#include "platform/kit/core/SObjectDefaults.h"
#include "platform/kit/core/kit_string.h"
#include "platform/kit/res/SResProviderMgr.h"
#include "platform/kit/skin/SFontPool.h"
#include "platform/kit/skin/SNamedValue.h"
#include "platform/kit/skin/SSkinPool.h"
#include "platform/kit/skin/SStylePool.h"

namespace SOUI {
namespace {

constexpr const wchar_t* kSystemSkinResource = L"XML:SYS_XML_SKIN";

// A section is written in place or named by "src" (a "values:*" resource whose root, or whose
// child of the section's name, holds the entries).
pugi::xml_node Section(pugi::xml_node root, const char* name, pugi::xml_document& holder) {
  pugi::xml_node node = root.child(name);
  if (!node) return node;
  pugi::xml_attribute src = node.attribute("src");
  if (!src) return node;
  SResProviderMgr* mgr = SResProviderMgr::Current();
  if (!mgr || !mgr->LoadXmlDoc(holder, Utf8ToW(src.value()))) return pugi::xml_node();
  pugi::xml_node top = holder.document_element();
  if (std::string_view(top.name()) == name) return top;
  pugi::xml_node inner = top.child(name);
  return inner ? inner : top;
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
