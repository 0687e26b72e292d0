#pragma once
// The start-up's making ready of the window kit for the program's resources, after the control
// factories are registered, and its undoing at shut-down:
//   1. a provider that the kit reads its system resources through (system skins, edit menu and
//      message box);
//   2. a second provider;
//   3. the named-ID table;
//   4. the second provider joins the list with the UI definition "uidef:xml_init" (default font,
//      strings, colours, skins, styles and default attributes per tag);
//   5. the global skins, styles, colours and theme styles.
//
// Threading: user-interface thread, while the application object exists.
#include <memory>

#include "platform/kit/core/SNamedID.h"
#include "platform/kit/res/SResProviderPE.h"
#include "uikit/resources/SSouiGlobalResources.h"

struct UiResourceSetup {
  std::shared_ptr<SOUI::SResProviderPE> systemProvider;
  std::shared_ptr<SOUI::SResProviderPE> uidefProvider;
  SSouiGlobalResources globals;
};

std::unique_ptr<UiResourceSetup> SetUpUiResources(HINSTANCE instance, const SOUI::SNamedIDEntry* namedIds, int count);

// Releases the global loaders and both providers, and empties what the set-up filled: the
// global and system skin pools, the global style pool, the named colours and strings and the
// default attributes per tag.
void TearDownUiResources(std::unique_ptr<UiResourceSetup> setup);
