#pragma once
// The frame round a custom recording area: its band, where it sits for crop insets of a monitor,
// how a drag of it is held to the monitor, and the pieces it is drawn with. One band width serves
// all of them, so that the recorded area is always what the frame surrounds.
//
// Threading: any thread (no state).
#include <array>

#include "engine/task/SourceTransform.h"
#include "platform/kit/core/kit_types.h"

namespace SOUI {

inline constexpr int kCropBand = 5;  // at 100 %

// The band at a kit scale in percent, halves taken upwards.
int CropBand(int scale);
// The frame's rectangle round what the insets leave of the monitor.
CRect CropFrameRect(const RECT& monitor, const SourceCrop& insets, int band);

struct CropMove {
  CRect frame;        // where the frame goes
  SourceCrop insets;  // the monitor source's crop for it
};
// A frame dragged to `proposed`: kept within the monitor grown by the band (its size kept), or the
// monitor's rectangle when it does not fit there; with the crop that records what it surrounds.
CropMove MoveCropFrame(const CRect& proposed, const RECT& monitor, int band);

// The frame's twelve pieces in window coordinates, side by side (top, right, bottom, left): a
// band-thick end at each end of a side (2/14 of it) and a 1-pixel line in the middle (10/14)
// along the band's centre.
std::array<CRect, 12> CropFramePieces(CSize size, int band);

}  // namespace SOUI
