#pragma once
// Where a picture goes when it is shown whole in a target rectangle with its proportions kept:
// as wide as the target when the picture is the wider one (centred vertically), otherwise as
// high as the target (centred horizontally). Sizes are truncated to whole pixels and halves
// rounded down.
#include "platform/kit/core/kit_types.h"

namespace SOUI {

// An empty rectangle (nothing to draw) for a picture without width or height.
CRect FitPicture(CSize picture, const CRect& target);

}  // namespace SOUI
