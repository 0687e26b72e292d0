#pragma once
// The positional layout: each child's "pos" gives two or four coordinates relative to the parent,
// its centre or the previous sibling; a missing edge comes from "size"/"width"/"height".
//
// Threading: user-interface thread.
#include "platform/kit/layout/ILayout.h"

namespace SOUI {

class SouiLayout : public ILayout {
 public:
  void LayoutChildren(ILayoutNode* parent) override;
  CSize MeasureChildren(ILayoutNode* parent, int widthLimit, int heightLimit) override;
  std::wstring Name() const override { return L"pos"; }

  // The rectangle of one child inside `parentRect`, after the previous sibling `prev`.
  static CRect PlaceChild(ILayoutNode* child, const CRect& parentRect, const CRect& prev, int scale);
};

}  // namespace SOUI
