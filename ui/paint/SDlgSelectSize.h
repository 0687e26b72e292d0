#pragma once
// The tool bar's size popup: three buttons left of the tool bar, dressed as text sizes in text
// mode and as pen sizes otherwise, the current size checked; a click on one makes it the tool
// bar's size and closes the popup, so that the next press draws. A click outside closes it too.
//
// Threading: user-interface thread only.
#include "ui/hover/SDlgHoverBase.h"

namespace SOUI {

class SDlgPaintTool;

class SDlgSelectSize : public SDlgHoverBase {
 public:
  explicit SDlgSelectSize(SDlgPaintTool* tool);

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  void Refresh();

  SDlgPaintTool* tool_;
  SWindow* buttons_[3] = {};
};

}  // namespace SOUI
