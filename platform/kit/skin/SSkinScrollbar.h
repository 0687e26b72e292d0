#pragma once
// "scrollbar": one image of scroll-bar parts. Columns are the states (normal, hover, pushed,
// disabled), rows the parts: up/left arrow, down/right arrow, thumb, rail (the vertical bar's
// parts; a horizontal bar uses the same parts turned, from rows 4 to 7 when "hasHorz" is set).
// Thumb and rail are drawn as nine-grids with "margin".
//
// Threading: user-interface thread.
#include "platform/kit/skin/SSkinImgList.h"

namespace SOUI {


class SSkinScrollbar : public SSkinImgFrame {
  SOUI_CLASS_NAME_EX(SSkinScrollbar, SSkinImgFrame, L"scrollbar", Skin)
 public:
  enum Part { PartArrowUp = 0, PartArrowDown = 1, PartThumb = 2, PartRail = 3, PartCount = 4 };

  // Draws one part in a state index (0–3) for a vertical or horizontal bar.
  void DrawPart(IRenderTarget* rt, const RECT& rc, int part, int stateIndex, bool vertical, BYTE alpha = 0xFF);
  void DrawByIndex(IRenderTarget* rt, const RECT& rc, int index, BYTE alpha = 0xFF) override;
  int GetStates() const override { return 4; }
  CSize GetSkinSize() const override;
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) override;

 protected:
  SSkinImgList* MakeCopy() const override { return new SSkinScrollbar(*this); }

 private:
  CRect PartRect(int part, int stateIndex, bool vertical) const;
  bool hasHorz_ = false;
};

}  // namespace SOUI
