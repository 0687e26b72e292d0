#include "uikit/resources/ui_resources_setup.h"

#include "platform/kit/core/SObjectDefaults.h"
#include "platform/kit/host/SApplication.h"
#include "platform/kit/skin/SNamedValue.h"
#include "platform/kit/skin/SSkinPool.h"
#include "platform/kit/skin/SStylePool.h"

using namespace SOUI;

namespace {
constexpr const wchar_t* kUiDefinition = L"uidef:xml_init";
constexpr const wchar_t* kStartTheme = L"default";
}  // namespace

std::unique_ptr<UiResourceSetup> SetUpUiResources(HINSTANCE instance, const SNamedIDEntry* namedIds, int count) {
  SApplication& app = SApplication::getSingleton();
  auto setup = std::make_unique<UiResourceSetup>();
  setup->systemProvider = std::make_shared<SResProviderPE>();
  setup->systemProvider->Init(instance);
  app.LoadSystemResource(setup->systemProvider);
  setup->uidefProvider = std::make_shared<SResProviderPE>();
  setup->uidefProvider->Init(instance);
  app.InitXmlNamedID(namedIds, count, TRUE);
  app.AddResProvider(setup->uidefProvider, kUiDefinition);
  setup->globals.Load(instance, kStartTheme);
  return setup;
}

void TearDownUiResources(std::unique_ptr<UiResourceSetup> setup) {
  if (!setup) return;
  setup->globals.Reset();
  if (SApplication* app = SApplication::getSingletonPtr()) {
    app->RemoveResProvider(setup->uidefProvider.get());
    app->RemoveResProvider(setup->systemProvider.get());
  }
  SSkinPoolMgr::Instance().GlobalPool()->RemoveAll();
  SSkinPoolMgr::Instance().SystemPool()->RemoveAll();
  SStylePoolMgr::Instance().GlobalPool()->RemoveAll();
  SNamedColor::Instance().Clear();
  SNamedString::Instance().Clear();
  SObjectDefaults::Clear();
}
