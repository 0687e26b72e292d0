#include "services/rateus/invite_comment_geometry.h"

namespace SOUI {

CRect InviteCommentPlace(const CRect& self, const CRect& target) {
  const int right = target.right - kInviteRightInset;
  const int bottom = target.bottom - kInviteBottomInset;
  return CRect(right - self.Width(), bottom - self.Height(), right, bottom);
}

CRect WidenedForName(const CRect& window, int nameWidth) {
  CRect widened = window;
  if (nameWidth > kInviteNameRoom) widened.left -= nameWidth - (kInviteNameRoom + 1);
  return widened;
}

}  // namespace SOUI
