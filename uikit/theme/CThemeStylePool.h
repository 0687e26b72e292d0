#pragma once
// A host window's own pool of theme styles: filled from the layout's "themeStyle" node each time
// the window is built, and on the kit's style-pool stack while it holds styles.
//
// Threading: user-interface thread only.
#include <pugixml.hpp>

#include "platform/kit/render/SRefObj.h"
#include "platform/kit/skin/SStylePool.h"

class CThemeStylePool {
 public:
  CThemeStylePool();
  ~CThemeStylePool();
  CThemeStylePool(const CThemeStylePool&) = delete;
  CThemeStylePool& operator=(const CThemeStylePool&) = delete;

  // The steps before the kit builds a window from its layout's root node.
  void Load(pugi::xml_node layoutRoot);
  SOUI::SStylePool* Get() const { return pool_; }

 private:
  SOUI::CAutoRefPtr<SOUI::SStylePool> pool_;
};
