#pragma once
// "colorrect": a rectangle filled with a colour per state ("normal", "hover", "pushdown",
// "disable"; missing states use "normal"), with rounded corners ("cornerSize") and an optional
// border ("borderColor", "borderWidth").
//
// Threading: user-interface thread.
#include "platform/kit/skin/ISkinObj.h"

namespace SOUI {

class SSkinColorRect : public ISkinObj {
  SOUI_CLASS_NAME_EX(SSkinColorRect, ISkinObj, L"colorrect", Skin)
 public:
  SSkinColorRect();
  void DrawByIndex(IRenderTarget* rt, const RECT& rc, int index, BYTE alpha = 0xFF) override;
  int GetStates() const override { return 4; }
  CAutoRefPtr<ISkinObj> Scale(int scale) override;
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) override;

 private:
  COLORREF colors_[4];
  bool hasColor_[4] = {false, false, false, false};
  CPoint corner_;
  COLORREF borderColor_ = CR_INVALID;
  int borderWidth_ = 0;
};

}  // namespace SOUI
