#pragma once
// "starsrating": a row of stars ("starnums", "starfore") of which the first "starchoosenums" are
// lit ("starchoose"), "stargap" pixels apart. Moving the pointer over the row lights the stars up
// to the one under it, and the count stays when the pointer leaves, so the owner reads what the
// user last pointed at. A click acts as on any window with an id.
//
// Threading: user-interface thread only.
#include <string>

#include "platform/kit/window/SWindow.h"

namespace SOUI {

class SStarsRating : public SWindow {
  SOUI_CLASS_NAME_EX(SStarsRating, SWindow, L"starsrating", Window)
 public:
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  // The row of stars and the margins; the kit window's size without a star skin.
  CSize GetDesiredSize(int widthLimit, int heightLimit) override;

  int GetStarNums() const { return starNums_; }
  int GetStarChooseNums() const { return chooseNums_; }
  // The skins at the control's scale (null when not set).
  ISkinObj* GetStarSkin() const;
  ISkinObj* GetChooseSkin() const;

  // The star (1 to `count`) whose zone holds `x`: each zone is a star and the gap after it,
  // counted from `left`. 0 right of the last zone.
  static int StarAt(int x, int left, int starWidth, int gap, int count);

 protected:
  void OnDrawContent(IRenderTarget* rt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;

 private:
  void DrawRow(IRenderTarget* rt, ISkinObj* skin, int count);

  std::wstring starSkin_;
  std::wstring chooseSkin_;
  int gap_ = 0;
  int starNums_ = 1;
  int chooseNums_ = 1;
};

class SObjectFactoryMgr;
// Makes "starsrating" available to layouts.
void RegisterStarsRating(SObjectFactoryMgr* mgr);

}  // namespace SOUI
