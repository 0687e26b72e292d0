#pragma once
// The box layouts: "vbox" stacks children top to bottom, "hbox" left to right. Each child takes
// its own size along the axis (a number, its content, or the parent's) plus its "extend"
// margins; the space left is shared by "weight". Across the axis a child is placed by its
// "layout_gravity", else by the parent's "gravity".
//
// Threading: user-interface thread.
#include "platform/kit/layout/ILayout.h"

namespace SOUI {

class SLinearLayout : public ILayout {
 public:
  explicit SLinearLayout(bool vertical) : vertical_(vertical) {}
  void LayoutChildren(ILayoutNode* parent) override;
  CSize MeasureChildren(ILayoutNode* parent, int widthLimit, int heightLimit) override;
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value) override;
  std::wstring Name() const override { return vertical_ ? L"vbox" : L"hbox"; }

 private:
  bool vertical_;
  int gravity_ = G_Left;
};

}  // namespace SOUI
