#pragma once
// One global definition of the user interface ("UIDEFGLOBAL:global_skin" …) loaded into the kit's
// global pools: the skins, the style classes, the current theme's style classes or the named
// colours. The loader adds a resource provider of its own to the application's list on its first
// load and removes it again when it goes.
//
// Threading: user-interface thread, while the application object exists.
#include <memory>
#include <string>

#include "platform/kit/res/SResProviderPE.h"
#include "platform/win32/core/types.h"

namespace SOUI {

class SSouiResourceLoader {
 public:
  enum Kind { kStyle = 0, kThemeStyle = 1, kSkin = 2, kColor = 3 };

  explicit SSouiResourceLoader(int kind) : kind_(kind) {}
  ~SSouiResourceLoader();
  SSouiResourceLoader(const SSouiResourceLoader&) = delete;
  SSouiResourceLoader& operator=(const SSouiResourceLoader&) = delete;

  // `name` is "TYPE:NAME". False when it has no colon or names no resource the application's
  // providers hold; the pools are then untouched.
  bool LoadPart(HINSTANCE instance, const std::wstring& name);

 private:
  int kind_;
  std::shared_ptr<SResProviderPE> provider_;
};

}  // namespace SOUI
