#pragma once
// What the layouts need of a window: its children, its layout parameters, its content size and a
// way to move it. Rectangles are in the host window's client coordinates.
//
// Threading: user-interface thread.
#include "platform/kit/layout/SLayoutParam.h"

namespace SOUI {

class ILayoutNode {
 public:
  virtual ~ILayoutNode() = default;
  virtual int GetLayoutChildCount() const = 0;
  virtual ILayoutNode* GetLayoutChild(int index) const = 0;
  virtual const SLayoutParam& GetLayoutParam() const = 0;
  // Whether the window takes part in its parent's layout (shown, or hidden but still "display").
  virtual bool IsLayoutParticipant() const = 0;
  virtual int GetLayoutScale() const = 0;
  // The size the window's content wants (text, skin, or its children's layout); a limit of -1
  // means none.
  virtual CSize GetDesiredSize(int widthLimit, int heightLimit) = 0;
  // The rectangle the children are laid out in.
  virtual CRect GetChildrenLayoutRect() const = 0;
  virtual void MoveLayoutRect(const CRect& rc) = 0;
};

}  // namespace SOUI
