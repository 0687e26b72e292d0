#include "platform/kit/layout/SLinearLayout.h"

#include <algorithm>
#include <vector>

#include "platform/kit/core/kit_string.h"
#include "platform/kit/layout/SouiLayout.h"

namespace SOUI {
namespace {

struct Item {
  ILayoutNode* node;
  int main;  // size along the axis (without extends)
  int cross;
  int extBefore, extAfter, extCrossBefore, extCrossAfter;
};

}  // namespace

HRESULT SLinearLayout::SetAttribute(const std::wstring& name, const std::wstring& value) {
  if (EqualNoCase(name, L"gravity")) {
    int g = ParseGravity(value);
    if (g == G_Undefined) return E_INVALIDARG;
    gravity_ = g;
    return S_OK;
  }
  return E_NOTIMPL;
}

static std::vector<Item> Measure(ILayoutNode* parent, bool vertical, int mainAvail, int crossAvail) {
  int scale = parent->GetLayoutScale();
  std::vector<Item> items;
  for (int i = 0; i < parent->GetLayoutChildCount(); ++i) {
    ILayoutNode* child = parent->GetLayoutChild(i);
    if (!child->IsLayoutParticipant()) continue;
    const SLayoutParam& lp = child->GetLayoutParam();
    Item it{child, 0, 0, 0, 0, 0, 0};
    int ext[4];
    for (int k = 0; k < 4; ++k) ext[k] = lp.extend[k].toPixelSize(scale);
    it.extBefore = vertical ? ext[1] : ext[0];
    it.extAfter = vertical ? ext[3] : ext[2];
    it.extCrossBefore = vertical ? ext[0] : ext[1];
    it.extCrossAfter = vertical ? ext[2] : ext[3];
    const SLayoutSize& mainSize = vertical ? lp.height : lp.width;
    const SLayoutSize& crossSize = vertical ? lp.width : lp.height;
    CSize desired;
    if (mainSize.isWrapContent() || crossSize.isWrapContent() || crossAvail < 0 || mainAvail < 0) {
      int crossLimit = crossAvail < 0 ? -1 : std::max(0, crossAvail - it.extCrossBefore - it.extCrossAfter);
      desired = vertical ? child->GetDesiredSize(crossLimit, -1) : child->GetDesiredSize(-1, crossLimit);
    }
    int desiredMain = vertical ? desired.cy : desired.cx;
    int desiredCross = vertical ? desired.cx : desired.cy;
    if (mainSize.isSpecified()) it.main = mainSize.toPixelSize(scale);
    else if (mainSize.isWrapContent() || mainAvail < 0) it.main = desiredMain;
    else it.main = 0;  // match parent along the axis: takes what is left, as a weight
    if (crossSize.isSpecified()) it.cross = crossSize.toPixelSize(scale);
    else if (crossSize.isMatchParent() && crossAvail >= 0)
      it.cross = std::max(0, crossAvail - it.extCrossBefore - it.extCrossAfter);
    else it.cross = desiredCross;
    items.push_back(it);
  }
  return items;
}

void SLinearLayout::LayoutChildren(ILayoutNode* parent) {
  CRect rc = parent->GetChildrenLayoutRect();
  int mainAvail = vertical_ ? rc.Height() : rc.Width();
  int crossAvail = vertical_ ? rc.Width() : rc.Height();
  std::vector<Item> items = Measure(parent, vertical_, mainAvail, crossAvail);
  float totalWeight = 0;
  int used = 0;
  for (const Item& it : items) {
    const SLayoutParam& lp = it.node->GetLayoutParam();
    const SLayoutSize& mainSize = vertical_ ? lp.height : lp.width;
    float w = lp.weight > 0 ? lp.weight : (mainSize.isMatchParent() ? 1.0f : 0.0f);
    totalWeight += w;
    used += it.main + it.extBefore + it.extAfter;
  }
  int remain = std::max(0, mainAvail - used);
  int distributed = 0;
  float weightSeen = 0;
  int pos = vertical_ ? rc.top : rc.left;
  for (Item& it : items) {
    const SLayoutParam& lp = it.node->GetLayoutParam();
    const SLayoutSize& mainSize = vertical_ ? lp.height : lp.width;
    float w = lp.weight > 0 ? lp.weight : (mainSize.isMatchParent() ? 1.0f : 0.0f);
    if (w > 0 && totalWeight > 0) {
      // Cumulative rounding so the shares add up to exactly the space left.
      weightSeen += w;
      int share = static_cast<int>(remain * weightSeen / totalWeight + 0.5f) - distributed;
      distributed += share;
      it.main += share;
    }
    int gravity = lp.layoutGravity != G_Undefined ? lp.layoutGravity : gravity_;
    int crossBegin = vertical_ ? rc.left : rc.top;
    int crossSpace = crossAvail - it.extCrossBefore - it.extCrossAfter;
    int crossPos = crossBegin + it.extCrossBefore;
    if (gravity == G_Center) crossPos += (crossSpace - it.cross) / 2;
    else if (gravity == G_Right) crossPos += crossSpace - it.cross;
    pos += it.extBefore;
    CRect child = vertical_ ? CRect(crossPos, pos, crossPos + it.cross, pos + it.main)
                            : CRect(pos, crossPos, pos + it.main, crossPos + it.cross);
    it.node->MoveLayoutRect(child);
    pos += it.main + it.extAfter;
  }
}

CSize SLinearLayout::MeasureChildren(ILayoutNode* parent, int widthLimit, int heightLimit) {
  int mainLimit = vertical_ ? heightLimit : widthLimit;
  int crossLimit = vertical_ ? widthLimit : heightLimit;
  (void)mainLimit;
  std::vector<Item> items = Measure(parent, vertical_, -1, crossLimit);
  int main = 0, cross = 0;
  for (const Item& it : items) {
    main += it.main + it.extBefore + it.extAfter;
    cross = std::max(cross, it.cross + it.extCrossBefore + it.extCrossAfter);
  }
  return vertical_ ? CSize(cross, main) : CSize(main, cross);
}

std::unique_ptr<ILayout> CreateLayout(const std::wstring& name) {
  std::wstring n = ToLowerW(name);
  if (n == L"vbox") return std::make_unique<SLinearLayout>(true);
  if (n == L"hbox") return std::make_unique<SLinearLayout>(false);
  return std::make_unique<SouiLayout>();
}

}  // namespace SOUI
