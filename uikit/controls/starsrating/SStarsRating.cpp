#include "uikit/controls/starsrating/SStarsRating.h"

#include <algorithm>

#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {

HRESULT SStarsRating::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  const std::wstring n = ToLowerW(name);
  if (n == L"starfore") starSkin_ = value;
  else if (n == L"starchoose") chooseSkin_ = value;
  else if (n == L"stargap") gap_ = KitIntOr(value, gap_);
  else if (n == L"starnums") starNums_ = KitIntOr(value, starNums_);
  else if (n == L"starchoosenums") chooseNums_ = KitIntOr(value, chooseNums_);
  else return SWindow::SetAttribute(name, value, loading);
  if (!loading) Invalidate();
  return S_FALSE;
}

ISkinObj* SStarsRating::GetStarSkin() const { return NamedSkin(starSkin_); }
ISkinObj* SStarsRating::GetChooseSkin() const { return NamedSkin(chooseSkin_); }

CSize SStarsRating::GetDesiredSize(int widthLimit, int heightLimit) {
  ISkinObj* star = GetStarSkin();
  if (!star) return SWindow::GetDesiredSize(widthLimit, heightLimit);
  const CSize sz = star->GetSkinSize();
  // No stars make an empty row, not one a gap narrower than nothing.
  const int row = starNums_ > 0 ? starNums_ * sz.cx + (starNums_ - 1) * gap_ : 0;
  const CRect m = GetStyle().GetMargin(GetScale());
  return CSize(row + m.left + m.right, sz.cy + m.top + m.bottom);
}

int SStarsRating::StarAt(int x, int left, int starWidth, int gap, int count) {
  for (int i = 1; i <= count; ++i)
    if (x < left + i * starWidth + i * gap) return i;
  return 0;
}

void SStarsRating::DrawRow(IRenderTarget* rt, ISkinObj* skin, int count) {
  const CSize sz = skin->GetSkinSize();
  const CRect client = GetClientRect();
  for (int i = 0; i < count; ++i) {
    const int left = client.left + i * (sz.cx + gap_);
    skin->DrawByState(rt, CRect(left, client.top, left + sz.cx, client.top + sz.cy), WndState_Normal);
  }
}

void SStarsRating::OnDrawContent(IRenderTarget* rt) {
  if (ISkinObj* star = GetStarSkin()) DrawRow(rt, star, starNums_);
  if (ISkinObj* choose = GetChooseSkin()) DrawRow(rt, choose, chooseNums_);
}

void SStarsRating::OnMouseMove(UINT flags, CPoint pt) {
  SWindow::OnMouseMove(flags, pt);
  ISkinObj* star = GetStarSkin();
  if (!star) return;
  const int lit = StarAt(pt.x, GetClientRect().left, star->GetSkinSize().cx, gap_, starNums_);
  if (lit == 0) return;
  chooseNums_ = lit;
  Invalidate();
}

void RegisterStarsRating(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SStarsRating>(); }

}  // namespace SOUI
