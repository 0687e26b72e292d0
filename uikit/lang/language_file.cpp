#include "uikit/lang/language_file.h"

#include <pugixml.hpp>

#include <memory>

#include "platform/kit/host/SApplication.h"
#include "platform/kit/lang/STranslator.h"
#include "platform/kit/res/SResProviderPE.h"

using namespace SOUI;

namespace {

// The document's translator, installed; null when the document is missing or holds no
// "language" element (a translator without one would have no name and no texts).
CAutoRefPtr<STranslator> InstallTranslator(const SApplication& app, const std::wstring& name, const std::wstring& type) {
  pugi::xml_document doc;
  if (!app.LoadXmlDocment(doc, type, name)) return nullptr;
  STranslatorMgr& mgr = STranslatorMgr::Instance();
  CAutoRefPtr<STranslator> translator = mgr.CreateTranslator();
  if (!translator->Load(doc.child("language"))) return nullptr;
  mgr.InstallTranslator(translator);
  return translator;
}

}  // namespace

bool LoadLanguageXml(const std::wstring& name1, const std::wstring& type1, const std::wstring& name2,
                     const std::wstring& type2) {
  SApplication* app = SApplication::getSingletonPtr();
  if (!app) return false;
  CAutoRefPtr<STranslator> first = InstallTranslator(*app, name1, type1);
  if (first) STranslatorMgr::Instance().SetLanguage(first->Name());

  // A null module names the program's own executable.
  auto ownModule = std::make_shared<SResProviderPE>();
  ownModule->Init(nullptr);
  app->AddResProvider(ownModule);
  bool second = static_cast<bool>(InstallTranslator(*app, name2, type2));
  STranslatorMgr::Instance().UpdateFonts();
  app->RemoveResProvider(ownModule.get());
  return static_cast<bool>(first) && second;
}
