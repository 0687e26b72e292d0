#include "platform/kit/skin/ISkinObj.h"

namespace SOUI {

int StateToIndex(DWORD state) {
  if (state & WndState_Disable) return 3;
  if (state & WndState_PushDown) return 2;
  if (state & WndState_Hover) return 1;
  return 0;
}

void ISkinObj::DrawByState(IRenderTarget* rt, const RECT& rc, DWORD state, BYTE alpha) {
  int index = StateToIndex(state);
  if (index >= GetStates()) index = 0;
  DrawByIndex(rt, rc, index, alpha);
}

CAutoRefPtr<ISkinObj> ISkinObj::Scale(int) { return CAutoRefPtr<ISkinObj>(this); }

HRESULT ISkinObj::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  if (EqualNoCase(name, L"alpha")) {
    alpha_ = static_cast<BYTE>(KitIntOr(value, 255));
    return S_OK;
  }
  if (EqualNoCase(name, L"scale")) {
    scale_ = KitIntOr(value, 100);
    return S_OK;
  }
  return SObject::SetAttribute(name, value, loading);
}

}  // namespace SOUI
