#pragma once
// Something that keeps the latest frame of a live picture (the camera) and draws it on request,
// such as the camera window's frame duplicator. Whoever makes it owns it.
//
// Threading: DrawFrame is called on the user-interface thread; frames may arrive on any thread.
#include "platform/kit/render/IRenderTarget.h"

namespace SOUI {

class IFrameSource {
 public:
  virtual ~IFrameSource() = default;
  // Draws the latest frame into `rc` of the target (nothing when no frame has come yet).
  virtual void DrawFrame(IRenderTarget* rt, const RECT& rc) = 0;
};

}  // namespace SOUI
