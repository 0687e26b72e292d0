#pragma once
// Where the rate-us window stands: tucked into the bottom-right corner of the window it follows,
// and widened to the left when the name it shows is long.
#include "platform/kit/core/kit_types.h"

namespace SOUI {

inline constexpr int kInviteRightInset = 22;
inline constexpr int kInviteBottomInset = 50;
// Names up to this width fit the layout as authored.
inline constexpr int kInviteNameRoom = 194;

// `self` moved, its size kept, so that its right edge is kInviteRightInset pixels left of the
// target's right edge and its bottom edge kInviteBottomInset pixels above the target's bottom.
CRect InviteCommentPlace(const CRect& self, const CRect& target);
// The window with its left edge pushed out by `nameWidth` − 195 when the name is wider than
// kInviteNameRoom; the right edge stays.
CRect WidenedForName(const CRect& window, int nameWidth);

}  // namespace SOUI
