#include "uikit/theme/CThemeStylePool.h"

#include "uikit/theme/theme_style.h"

using namespace SOUI;

CThemeStylePool::CThemeStylePool() : pool_(AdoptRef(new SStylePool)) {}

CThemeStylePool::~CThemeStylePool() { SStylePoolMgr::Instance().PopStylePool(pool_); }

void CThemeStylePool::Load(pugi::xml_node layoutRoot) {
  if (!pool_->IsEmpty()) {
    pool_->RemoveAll();
    SStylePoolMgr::Instance().PopStylePool(pool_);
  }
  LoadThemeStyle(layoutRoot.child("themeStyle"), pool_);
  if (!pool_->IsEmpty()) SStylePoolMgr::Instance().PushStylePool(pool_);
}
