#pragma once
// The tile locator of STileViewEx; its margin is rewritten by the view's centring.
//
// Threading: user-interface thread only.
#include "platform/kit/controls/listview/STileViewItemLocator.h"

namespace SOUI {

class STileViewItemLocatorEx : public STileViewItemLocator {
 public:
  STileViewItemLocatorEx(SLayoutSize itemHeight, SLayoutSize itemWidth, SLayoutSize marginSize)
      : STileViewItemLocator(itemHeight, itemWidth, marginSize) {}
  STileViewItemLocatorEx(int itemHeight, int itemWidth, int marginSize)
      : STileViewItemLocator(itemHeight, itemWidth, marginSize) {}
};

}  // namespace SOUI
