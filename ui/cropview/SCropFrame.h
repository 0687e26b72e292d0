#pragma once
// The band of the frame round a custom recording area, in orange: a thick piece at both ends of
// each side and a thin line between them; the inside is left clear. The whole control is the
// frame window's caption: dragged anywhere, it moves the window.
//
// Threading: user-interface thread only.
#include "platform/kit/controls/basic/SStatic.h"

namespace SOUI {

class SCropFrame : public SCaption {
 public:
  static constexpr COLORREF kBandColor = RGBA(246, 152, 96, 255);

  SCropFrame();
  void SetBand(int band);

 protected:
  void OnPaint(IRenderTarget* rt) override;

 private:
  int band_ = 5;
};

}  // namespace SOUI
