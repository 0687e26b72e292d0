#pragma once
// "captionex": a caption strip with a drag mode. In the caption mode (the default) it is the
// kit's caption: dragging it moves the host window and a double click maximises or restores it.
// In the self mode dragging moves the control itself inside its host; in any other mode it
// ignores the mouse. Only the left button's press, release and double click and the mouse moves
// depend on the mode; every other message is the kit caption's.
//
// Threading: user-interface thread only.
#include "platform/kit/controls/basic/SStatic.h"

namespace SOUI {

inline constexpr int kCaptionDragSelf = 0;
inline constexpr int kCaptionDragHost = 1;

class SCaptionEx : public SCaption {
  SOUI_CLASS_NAME_EX(SCaptionEx, SCaption, L"captionex", Window)
 public:
  void SetDragMode(int mode) { dragMode_ = mode; }
  BOOL ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // One step of moving the control with the mouse; `pt` in host client coordinates.
  void DragSelf(UINT msg, CPoint pt);

  int dragMode_ = kCaptionDragHost;
  bool dragging_ = false;
  int lastX_ = 0;
  int lastY_ = 0;
};

}  // namespace SOUI
