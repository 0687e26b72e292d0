#pragma once
// "edit": the text box with a cue ("cueText", drawn in "cueColor" while the box is empty and has
// no text being composed).
//
// Threading: user-interface thread only.
#include "platform/kit/controls/edit/SRichEdit.h"

namespace SOUI {

class SEdit : public SRichEdit {
  SOUI_CLASS_NAME_EX(SEdit, SRichEdit, L"edit", Window)
 public:
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  const std::wstring& GetCueText() const { return cueText_; }
  void SetCueText(const std::wstring& text);
  COLORREF GetCueColor() const { return cueColor_; }
  void SetCueColor(COLORREF color) { cueColor_ = color; }

 protected:
  void OnDrawContent(IRenderTarget* rt) override;

 private:
  std::wstring cueText_;
  COLORREF cueColor_ = RGBA(0xA0, 0xA0, 0xA0, 0xFF);
};

}  // namespace SOUI
