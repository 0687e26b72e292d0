#include "dialogs/watermark/logo_source.h"

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/RecSrcType.h"

namespace {

IRecSrc*& LogoSource() {
  static IRecSrc* logo = nullptr;
  return logo;
}

}  // namespace

IRecSrc* GetLogoImageSource() {
  IRecSrc*& logo = LogoSource();
  if (!logo) logo = CObsEngine::GetInstance()->CreateSource(RecSrcImg);
  return logo;
}

IRecSrc* FindLogoImageSource() { return LogoSource(); }

void DestroyLogoImageSource() {
  IRecSrc*& logo = LogoSource();
  if (logo) CObsEngine::GetInstance()->DestroySource(&logo);
  logo = nullptr;
}
