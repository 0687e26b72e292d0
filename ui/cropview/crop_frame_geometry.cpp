#include "ui/cropview/crop_frame_geometry.h"

namespace SOUI {

int CropBand(int scale) { return (scale * kCropBand + 50) / 100; }

CRect CropFrameRect(const RECT& monitor, const SourceCrop& insets, int band) {
  const int left = monitor.left + insets.left;
  const int top = monitor.top + insets.top;
  const int right = monitor.right - insets.right;
  const int bottom = monitor.bottom - insets.bottom;
  return CRect(left - band, top - band, right + band, bottom + band);
}

CropMove MoveCropFrame(const CRect& proposed, const RECT& monitor, int band) {
  const CRect allowed(monitor.left - band, monitor.top - band, monitor.right + band, monitor.bottom + band);
  CRect rc = proposed;
  if (rc.Width() <= allowed.Width() && rc.Height() <= allowed.Height()) {
    if (rc.left < allowed.left) rc.OffsetRect(allowed.left - rc.left, 0);
    if (rc.right > allowed.right) rc.OffsetRect(allowed.right - rc.right, 0);
    if (rc.top < allowed.top) rc.OffsetRect(0, allowed.top - rc.top);
    if (rc.bottom > allowed.bottom) rc.OffsetRect(0, allowed.bottom - rc.bottom);
  } else {
    rc = CRect(monitor);
  }
  SourceCrop insets;
  insets.left = rc.left - allowed.left;
  insets.top = rc.top - allowed.top;
  insets.right = allowed.right - rc.right;
  insets.bottom = allowed.bottom - rc.bottom;
  return CropMove{rc, insets};
}

namespace {

// The three pieces along one side from `from` to `to` (exclusive), `across` being where the band
// starts across it; `horizontal` for the top and bottom sides.
void SidePieces(CRect* out, bool horizontal, int from, int to, int across, int band) {
  const int length = to - from;
  const int endLength = length * 2 / 14;
  const int lineAt = across + band / 2;
  auto piece = [&](int a, int b, int c, int d) { return horizontal ? CRect(a, c, b, d) : CRect(c, a, d, b); };
  out[0] = piece(from, from + endLength, across, across + band);
  out[1] = piece(from + endLength, to - endLength, lineAt, lineAt + 1);
  out[2] = piece(to - endLength, to, across, across + band);
}

}  // namespace

std::array<CRect, 12> CropFramePieces(CSize size, int band) {
  std::array<CRect, 12> pieces;
  SidePieces(&pieces[0], true, 0, size.cx, 0, band);
  SidePieces(&pieces[3], false, 0, size.cy, size.cx - band, band);
  SidePieces(&pieces[6], true, 0, size.cx, size.cy - band, band);
  SidePieces(&pieces[9], false, 0, size.cy, 0, band);
  return pieces;
}

}  // namespace SOUI
