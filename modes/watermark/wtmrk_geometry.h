#pragma once
// Where a watermark goes on a canvas of another size than the one it was placed on: it keeps its
// distance, scaled, to the canvas edge or centre it was nearest to, and its proportions (both
// scales follow the smaller of the two size ratios). Single-precision arithmetic and integer
// pixels; every product or half that becomes a pixel is truncated toward zero.
//
// Threading: pure functions.
#include "engine/task/SourceTransform.h"
#include "platform/win32/core/types.h"

// The item's box on the canvas for a source of sw x sh pixels, by the quarter its rotation falls
// in (0 and below or above 270 degrees: unrotated), with left <= right and top <= bottom.
RECT ItemBoundingBox(const SourceTransform& transform, int sw, int sh);

// A box of bw x bh on a canvas scaled by rx, ry from `canvas`, anchored as `placed` (the box on
// `canvas`, left <= right, top <= bottom) was: to the right edge when strictly nearer to it than
// to the left edge and to the centre, else to the left edge when strictly nearer to it than to
// the centre, else centred; vertically to the top edge first, then the bottom, then the centre.
RECT AnchorBox(const RECT& canvas, const RECT& placed, int bw, int bh, float rx, float ry);

// The placement of a watermark saved as `saved` with the box `savedBox` on a reference canvas of
// wr x hr, for a target canvas of wt x ht; the source is sw x sh pixels. Rotation and crop stay.
// A reference canvas with a side below 1 gives no scale to work from: `saved` is returned as is.
SourceTransform ComputeWtmrkTransform(const SourceTransform& saved, const RECT& savedBox, int wr, int hr, int wt,
                                      int ht, int sw, int sh);

// How far a watermark with the box `box` moves to be seen on a width x height canvas: not at all
// when its place is known and the box has a pixel on the canvas; else onto its saved box when
// that has a pixel on the canvas; else to the nearest place with the whole box on the canvas (its
// left or top edge on the canvas's where the box is larger).
POINT WtmrkShiftOntoCanvas(const RECT& box, const RECT& savedBox, int width, int height, bool placeKnown);
