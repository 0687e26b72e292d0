#pragma once
// The four global definitions of the user interface, each through a loader of its own: the
// shared skins, style classes, colours and the current theme's style classes.
//
// Threading: user-interface thread, while the application object exists.
#include <memory>
#include <string>

#include "platform/win32/core/types.h"
#include "uikit/resources/SSouiResourceLoader.h"

class SSouiGlobalResources {
 public:
  // The theme's styles come from the process's current theme name, which the start-up passes
  // here as `theme` too.
  void Load(HINSTANCE instance, const std::wstring& theme);
  // Releases the loaders; their providers leave the application's list.
  void Reset();

 private:
  std::shared_ptr<SOUI::SSouiResourceLoader> skin_;
  std::shared_ptr<SOUI::SSouiResourceLoader> style_;
  std::shared_ptr<SOUI::SSouiResourceLoader> themeStyle_;
  std::shared_ptr<SOUI::SSouiResourceLoader> color_;
};
