#pragma once
// The magnifier window: a borderless topmost square that follows the pointer while a region is
// chosen, showing the screen around it enlarged ("magnfier" control). The opener posts
// WM_MAGNIFIER_UPDATE at each pointer move (or calls Update(true)); the window then moves next to
// the pointer (120 px at 100 %, on the pointer's other side near the right and bottom edges of
// the screen) and takes a new picture, which it paints once WM_MAGNIFIER_FRAME says it is there.
//
// Threading: user-interface thread only.
#include "ui/magnifier/magnifier_messages.h"
#include "ui/magnifier/magnifier_picture.h"
#include "uikit/host/SDlgBaseWnd.h"

namespace SOUI {

class SCtrlMagnifier;

class SDlgMagnifier : public SDlgBaseWnd {
 public:
  static constexpr int kSide = 120;

  SDlgMagnifier();

  // Makes and shows the window, owned by `owner`, with its control; null when the window could
  // not be made.
  HWND Create(HWND owner);
  // Without post: places the window at the pointer and takes a picture; with post: asks for that
  // through the window's queue. Nothing without a window and its control.
  void Update(bool post);
  void Close();
  SCtrlMagnifier* GetMagnifier() const { return magnifier_; }
  // The pictures to enlarge from now on (the screen until then).
  void SetPictureSource(MagnifierPictureSource source);

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 private:
  void Place();

  SCtrlMagnifier* magnifier_ = nullptr;
  MagnifierPictureSource source_;
};

}  // namespace SOUI
