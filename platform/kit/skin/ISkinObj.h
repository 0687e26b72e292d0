#pragma once
// A skin: something that draws a control's background or parts by state. Skins are named
// objects of a skin pool, made by tag ("imglist", "imgframe", "colorrect", "scrollbar", "gif").
//
// Threading: user-interface thread.
#include "platform/kit/core/SObject.h"
#include "platform/kit/render/IRenderTarget.h"

namespace SOUI {

// Control states, combined as bits.
enum WndState : DWORD {
  WndState_Normal = 0,
  WndState_Hover = 1,
  WndState_PushDown = 2,
  WndState_Check = 4,
  WndState_Invisible = 8,
  WndState_Disable = 16,
};

// The skin image index of a state: normal 0, hover 1, pushed 2, disabled 3.
int StateToIndex(DWORD state);

class ISkinObj : public SObject, public IObjRef {
  SOUI_CLASS_NAME_EX(ISkinObj, SObject, L"skinobj", Skin)
 public:
  void DrawByState(IRenderTarget* rt, const RECT& rc, DWORD state, BYTE alpha = 0xFF);
  virtual void DrawByIndex(IRenderTarget* rt, const RECT& rc, int index, BYTE alpha = 0xFF) = 0;
  virtual int GetStates() const { return 1; }
  // The natural size of one state's image (0 × 0 for skins without one).
  virtual CSize GetSkinSize() const { return CSize(); }
  int GetScale() const { return scale_; }
  // A copy of the skin for another scale (this skin itself when no copy is needed).
  virtual CAutoRefPtr<ISkinObj> Scale(int scale);

  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) override;

 protected:
  int scale_ = 100;
  BYTE alpha_ = 0xFF;
};

}  // namespace SOUI
