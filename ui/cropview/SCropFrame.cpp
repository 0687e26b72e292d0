#include "ui/cropview/SCropFrame.h"

#include "ui/cropview/crop_frame_geometry.h"

namespace SOUI {

SCropFrame::SCropFrame() {
  SetAttribute(L"pos", L"0,0,-0,-0", TRUE);
  SetAttribute(L"cursor", L"sizeall", TRUE);
}

void SCropFrame::SetBand(int band) {
  band_ = band;
  Invalidate();
}

void SCropFrame::OnPaint(IRenderTarget* rt) {
  const CRect rc = GetWindowRect();
  for (CRect piece : CropFramePieces(CSize(rc.Width(), rc.Height()), band_)) {
    piece.OffsetRect(rc.left, rc.top);
    rt->FillSolidRect(piece, kBandColor);
  }
}

}  // namespace SOUI
