#pragma once
// "iconex": an icon resource loaded at the size the layout gives. "src" ("ICON_LOGO:24") takes
// the size as it stands; "src2" takes it as pixels at a scale of 100 % and loads the icon again
// at the matching size whenever the window's scale changes, so the icon stays sharp. Without a
// size either loads the icon at its own size, and only a sized "src2" follows the scale.
//
// Threading: user-interface thread only.
#include "platform/kit/controls/basic/SImageWnd.h"
#include "platform/kit/core/kit_string.h"

namespace SOUI {

class SCtrlIConEx : public SIconWnd {
  SOUI_CLASS_NAME_EX(SCtrlIConEx, SIconWnd, L"iconex", Window)
 public:
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;

  // The side of an icon of `baseSize` pixels at 100 % shown at `scale` percent.
  static int ScaledSize(int baseSize, int scale);

 protected:
  void OnSetScale(int scale) override;

 private:
  int baseSize_ = 0;
  SStringW iconName_;
};

class SObjectFactoryMgr;
// Makes "iconex" available to layouts.
void RegisterIconEx(SObjectFactoryMgr* mgr);

}  // namespace SOUI
