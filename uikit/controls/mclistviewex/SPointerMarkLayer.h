#pragma once
// A see-through window over a list's rows on which the list draws what the pointer is doing
// (a rubber band, an insertion line): the rows' panels are windows of their own and would hide
// anything the list drew itself. The pointer passes through it; the list places it.
//
// Threading: user-interface thread only.
#include <functional>

#include "platform/kit/window/SWindow.h"

namespace SOUI {

class SPointerMarkLayer : public SWindow {
  SOUI_CLASS_NAME_EX(SPointerMarkLayer, SWindow, L"pointermarklayer", Window)
 public:
  explicit SPointerMarkLayer(std::function<void(IRenderTarget*)> draw);
  bool IsLayoutParticipant() const override { return false; }

 protected:
  void OnDrawContent(IRenderTarget* rt) override { draw_(rt); }

 private:
  std::function<void(IRenderTarget*)> draw_;
};

}  // namespace SOUI
