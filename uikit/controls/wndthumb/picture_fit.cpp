#include "uikit/controls/wndthumb/picture_fit.h"

namespace SOUI {

CRect FitPicture(CSize picture, const CRect& target) {
  if (picture.cx <= 0 || picture.cy <= 0) return CRect();
  const int tw = target.Width();
  const int th = target.Height();
  // Single precision, as the proportions have always been measured.
  const int fullHeightWidth = static_cast<int>(static_cast<float>(picture.cx) / picture.cy * th);
  CRect fit = target;
  if (tw < fullHeightWidth) {
    const int fullWidthHeight = static_cast<int>(static_cast<float>(picture.cy) / picture.cx * tw);
    fit.top += (th - fullWidthHeight) / 2;
    fit.bottom = fit.top + fullWidthHeight;
  } else {
    fit.left += (tw - fullHeightWidth) / 2;
    fit.right = fit.left + fullHeightWidth;
  }
  return fit;
}

}  // namespace SOUI
