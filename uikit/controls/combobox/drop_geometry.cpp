#include "uikit/controls/combobox/drop_geometry.h"

#include <algorithm>

namespace SOUI {

CRect FitDropDownRect(CRect rc, bool downward, const DropDownFit& fit) {
  if (fit.fitContent && rc.Width() < fit.listWidth) rc.right = rc.left + fit.listWidth;
  if (fit.minWidth > 0 && rc.Width() < fit.minWidth) rc.right = rc.left + fit.minWidth;
  // The list's own margins lie outside its items: the popup grows by them so the items keep the
  // width chosen above.
  rc.left -= fit.marginLeft;
  rc.right += fit.marginRight;
  rc.OffsetRect(fit.offsetX, downward ? fit.offsetY : -fit.offsetY);
  return rc;
}

int DropListHeight(int dropHeight, int itemHeight, int count, int marginTop, int marginBottom) {
  if (count <= 0) return dropHeight;
  const int content = itemHeight * count + marginTop + marginBottom;
  return dropHeight < 1 ? content : std::min(content, dropHeight);
}

}  // namespace SOUI
