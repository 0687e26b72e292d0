#pragma once
// The volume popup of the camera recording window: one vertical slider above the button that
// opened it, for the microphone or the system sound; the top is full volume, the bottom none.
// Each move sets the controller's volumes at once. A click outside closes it.
//
// Threading: user-interface thread only.
#include "ui/hover/SDlgHoverBase.h"

namespace SOUI {

class SDlgSelectVolume : public SDlgHoverBase {
 public:
  SDlgSelectVolume(SWindow* button, bool microphone);

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  void PlaceAboveButton();

  SWindow* button_;
  bool microphone_;
};

}  // namespace SOUI
