#include "uikit/controls/icon/SCtrlIConEx.h"

#include <cwchar>

#include "foundation/kitutil/rect_scaling.h"
#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/icon/icon_resource.h"

namespace SOUI {
namespace {

struct IconAddress {
  SStringW name;
  int size = 0;  // 0: the icon's own size
};

// "NAME:SIZE" or "NAME"; a size that is not a positive number counts as none.
IconAddress ParseIconAddress(const SStringW& value) {
  const size_t colon = value.find(L':');
  if (colon == SStringW::npos) return {value, 0};
  const long size = std::wcstol(value.c_str() + colon + 1, nullptr, 10);
  return {value.substr(0, colon), size > 0 && size < 0x10000 ? static_cast<int>(size) : 0};
}

}  // namespace

int SCtrlIConEx::ScaledSize(int baseSize, int scale) { return ScalePercent(baseSize, scale); }

HRESULT SCtrlIConEx::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  const std::wstring n = ToLowerW(name);
  if (n != L"src" && n != L"src2") return SIconWnd::SetAttribute(name, value, loading);
  const IconAddress icon = ParseIconAddress(value);
  // Only a sized "src2" is loaded again when the scale changes.
  const bool followsScale = n == L"src2" && icon.size > 0;
  iconName_ = followsScale ? icon.name : SStringW();
  baseSize_ = followsScale ? icon.size : 0;
  SetIcon(LoadIconResource(icon.name, followsScale ? ScaledSize(baseSize_, GetScale()) : icon.size));
  return S_FALSE;
}

void SCtrlIConEx::OnSetScale(int scale) {
  if (baseSize_ > 0) SetIcon(LoadIconResource(iconName_, ScaledSize(baseSize_, scale)));
  SIconWnd::OnSetScale(scale);
}

void RegisterIconEx(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SCtrlIConEx>(); }

}  // namespace SOUI
