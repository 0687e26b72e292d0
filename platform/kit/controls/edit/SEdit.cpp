#include "platform/kit/controls/edit/SEdit.h"

#include "platform/kit/skin/SNamedValue.h"

namespace SOUI {

HRESULT SEdit::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  if (n == L"cuetext") cueText_ = SNamedString::Instance().Resolve(value);
  else if (n == L"cuecolor") {
    if (!ParseKitColor(value, &cueColor_)) return E_INVALIDARG;
  } else return SRichEdit::SetAttribute(name, value, loading);
  if (!loading) Invalidate();
  return S_FALSE;
}

void SEdit::SetCueText(const std::wstring& text) {
  cueText_ = text;
  Invalidate();
}

void SEdit::OnDrawContent(IRenderTarget* rt) {
  if (!GetWindowText().empty() || !GetPreedit().empty() || cueText_.empty()) {
    SRichEdit::OnDrawContent(rt);
    return;
  }
  CRect rc = GetChildrenLayoutRect();
  COLORREF previous = rt->SetTextColor(cueColor_);
  UINT format = IsMultiLine() ? DT_LEFT | DT_TOP | DT_WORDBREAK : DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  rt->DrawText(cueText_, &rc, format | DT_NOPREFIX);
  rt->SetTextColor(previous);
  SRichEdit::OnDrawContent(rt);  // the caret
}

}  // namespace SOUI
