#include "uikit/controls/tabctrlex/STabPageEx.h"

#include <vector>

#include "platform/kit/lang/STranslator.h"
#include "platform/kit/skin/SNamedValue.h"

namespace SOUI {

HRESULT STabPageEx::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  const std::wstring n = ToLowerW(name);
  if (n == L"title") {
    title_ = STranslatorMgr::Instance().tr(SNamedString::Instance().Resolve(value));
  } else if (n == L"iconindex") {
    iconIndex_ = KitIntOr(value, -1);
  } else if (n == L"desiresize") {
    const std::vector<std::wstring> parts = SplitW(value, L',');
    SLayoutSize w, h;
    if (parts.size() != 2 || !w.parseString(TrimW(parts[0])) || !h.parseString(TrimW(parts[1])))
      return E_INVALIDARG;
    desireWidth_ = w;
    desireHeight_ = h;
    hasDesireSize_ = true;
    if (!loading) RequestRelayout();
    return S_OK;
  } else {
    return SWindow::SetAttribute(name, value, loading);
  }
  if (!loading && GetParent()) GetParent()->Invalidate();
  return S_FALSE;
}

int STabPageEx::Resolve(const SLayoutSize& size, int computed, int limit, int scale) {
  if (size.isSpecified()) return size.toPixelSize(scale);
  if (size.isMatchParent() && limit >= 0) return limit;
  return computed;
}

CSize STabPageEx::GetDesiredSize(int widthLimit, int heightLimit) {
  CSize size = SWindow::GetDesiredSize(widthLimit, heightLimit);
  const SLayoutParam& lp = GetLayoutParam();
  const int scale = GetScale();
  if (lp.width.isSpecified()) size.cx = lp.width.toPixelSize(scale);
  if (lp.height.isSpecified()) size.cy = lp.height.toPixelSize(scale);
  if (hasDesireSize_) {
    size.cx = Resolve(desireWidth_, size.cx, widthLimit, scale);
    size.cy = Resolve(desireHeight_, size.cy, heightLimit, scale);
  }
  return size;
}

bool STabPageEx::OnUpdateToolTip(CPoint, ToolTipInfo&) { return false; }

}  // namespace SOUI
