#pragma once
// The latest picture of a top-level window, shared between the window picker's thumbnail task,
// which stores pictures, and the "wndThumb" controls, which draw them. A rectangle is kept with
// each picture for the task's own use. Drawing fits the picture into the target with its
// proportions kept (picture_fit.h), stretched with smooth filtering.
//
// Threading: every operation may be called from any thread; the picture and the rectangle are
// guarded by one mutex, under which the picture is also made and drawn.
#include <mutex>

#include "platform/imaging/gdiplus.h"
#include "platform/kit/render/IRenderTarget.h"
#include "uikit/controls/wndthumb/IWindowFrame.h"

namespace SOUI {

class CWindowBitmap {
 public:
  // Takes the picture over: it replaces the kept one, is deleted and `bitmap` is cleared. A null
  // bitmap changes nothing.
  void SetBitmap(GpBitmap*& bitmap, int left, int top, int right, int bottom);
  // Copies the frame's pixels in place of the kept picture. A null frame changes nothing.
  void SetFrame(const IWindowFrame* frame, const RECT& rect);
  // Nothing without a picture, or with one of no width or height.
  void Draw(IRenderTarget* rt, const RECT& target);

  CRect GetRect() const;
  CSize GetPictureSize() const;

 private:
  mutable std::mutex mutex_;
  CRect rect_;
  // Its reference count is only touched under the mutex.
  CAutoRefPtr<IBitmap> picture_;
};

}  // namespace SOUI
