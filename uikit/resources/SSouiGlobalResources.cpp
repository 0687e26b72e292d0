#include "uikit/resources/SSouiGlobalResources.h"

#include "resources/uires.h"

using SOUI::SSouiResourceLoader;

void SSouiGlobalResources::Load(HINSTANCE instance, const std::wstring&) {
  skin_ = std::make_shared<SSouiResourceLoader>(SSouiResourceLoader::kSkin);
  style_ = std::make_shared<SSouiResourceLoader>(SSouiResourceLoader::kStyle);
  color_ = std::make_shared<SSouiResourceLoader>(SSouiResourceLoader::kColor);
  themeStyle_ = std::make_shared<SSouiResourceLoader>(SSouiResourceLoader::kThemeStyle);
  skin_->LoadPart(instance, UIRES.UIDEFGLOBAL.global_skin);
  style_->LoadPart(instance, UIRES.UIDEFGLOBAL.global_style);
  color_->LoadPart(instance, UIRES.UIDEFGLOBAL.global_color);
  themeStyle_->LoadPart(instance, UIRES.UIDEFGLOBAL.global_theme_style);
}

void SSouiGlobalResources::Reset() {
  skin_.reset();
  style_.reset();
  themeStyle_.reset();
  color_.reset();
}
