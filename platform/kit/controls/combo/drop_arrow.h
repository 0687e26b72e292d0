#pragma once
// The drop arrow of a combo box: a chevron drawn pixel by pixel, so it stays one sharp stroke at
// every scale (a picture scaled to 150 % smears into a doubled, blurry one), in the colour of the
// combo's state: grey, blue under the pointer, darker blue while the list is open, pale grey when
// the combo is disabled.
//
// Threading: user-interface thread (paints).
#include "platform/kit/core/kit_defs.h"
#include "platform/kit/core/kit_types.h"

class QPainter;

namespace SOUI {

enum class DropArrowState { kNormal, kHover, kDropped, kDisabled };

void DrawDropArrow(QPainter* painter, const CRect& button, int scalePercent, DropArrowState state);

}  // namespace SOUI
