#include "uikit/resources/SSouiResourceLoader.h"

#include <pugixml.hpp>

#include <string_view>

#include "platform/kit/host/SApplication.h"
#include "platform/kit/skin/SNamedValue.h"
#include "platform/kit/skin/SSkinPool.h"
#include "platform/kit/skin/SStylePool.h"
#include "uikit/theme/theme_style.h"

namespace SOUI {
namespace {

// The definition's element: the document's root when it is that element, else its child.
pugi::xml_node Element(const pugi::xml_document& doc, const char* tag) {
  pugi::xml_node root = doc.document_element();
  return std::string_view(root.name()) == tag ? root : root.child(tag);
}

}  // namespace

SSouiResourceLoader::~SSouiResourceLoader() {
  if (provider_) {
    if (SApplication* app = SApplication::getSingletonPtr()) app->RemoveResProvider(provider_.get());
  }
}

bool SSouiResourceLoader::LoadPart(HINSTANCE instance, const std::wstring& name) {
  SApplication& app = SApplication::getSingleton();
  if (!provider_) {
    provider_ = std::make_shared<SResProviderPE>();
    app.AddResProvider(provider_);
  }
  provider_->Init(instance);

  const size_t colon = name.find(L':');
  if (colon == std::wstring::npos) return false;
  pugi::xml_document doc;
  if (!app.LoadXmlDocByName(doc, name.substr(0, colon), name.substr(colon + 1))) return false;

  switch (kind_) {
    case kStyle:
      SStylePoolMgr::Instance().GlobalPool()->Init(Element(doc, "style"));
      break;
    case kThemeStyle:
      LoadThemeStyle(Element(doc, "themeStyle"));
      break;
    case kSkin:
      SSkinPoolMgr::Instance().GlobalPool()->LoadSkins(Element(doc, "skin"));
      break;
    case kColor:
      SNamedColor::Instance().Init(Element(doc, "color"));
      break;
  }
  return true;
}

}  // namespace SOUI
