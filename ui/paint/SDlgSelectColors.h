#pragma once
// The tool bar's colour popup: twenty swatches left of the tool bar; a click on one makes its
// colour the pen colour of the shapes drawn from then on and closes the popup, so that the next
// press draws. A click outside closes it too.
//
// Threading: user-interface thread only.
#include "ui/hover/SDlgHoverBase.h"

namespace SOUI {

class SDlgPaintTool;

class SDlgSelectColors : public SDlgHoverBase {
 public:
  static constexpr int kFirstSwatch = 1001;
  static constexpr int kLastSwatch = 1020;

  explicit SDlgSelectColors(SDlgPaintTool* tool);

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  SDlgPaintTool* tool_;
};

// Puts a popup of the tool bar left of it, bottoms aligned, topmost.
void PlacePopupBesideTool(SHostWnd& popup, const SDlgPaintTool* tool);

}  // namespace SOUI
