#pragma once
// "scrollview": a window whose children live on a view ("viewSize" w,h: a size, -1 the children's
// own, -2 the client's) larger than the window and are seen through it at an origin. The wheel
// and the arrow, Page and Home/End keys move the origin ("scrollSpeed" pixels a wheel notch);
// each move raises EventScrollViewOriginChanged (10002). A thumb along the right edge shows the
// vertical origin and can be dragged; "sbSkin" draws it, "sbArrowSize" is accepted (the bar has
// no arrows). The thumb is a part of the view, not content: the children are the content alone,
// so code may count, clear and rebuild them freely.
//
// Threading: user-interface thread only.
#include "platform/kit/controls/basic/SScrollThumb.h"
#include "platform/kit/window/SWindow.h"

namespace SOUI {

class SScrollView : public SWindow {
  SOUI_CLASS_NAME_EX(SScrollView, SWindow, L"scrollview", Window)
 public:
  SScrollView();
  void OnInitFinished(pugi::xml_node node) override;
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;

  // The view's size now (a "-1" or "-2" part resolved).
  CSize GetViewSize() const;
  void SetViewSize(CSize size);
  CPoint GetViewOrigin() const { return origin_; }
  // Moves the origin, kept inside the view.
  void SetViewOrigin(CPoint origin);
  CRect GetChildrenLayoutRect() const override;

 protected:
  BOOL OnMouseWheel(UINT flags, short delta, CPoint pt) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  // The content or the window changed: the origin stays inside the view, the thumb follows.
  void OnChildrenLaidOut() override;

 private:
  int ResolvePart(int value, int clientExtent, bool width) const;
  void UpdateThumb();

  CSize viewSize_{-2, -1};
  CPoint origin_;
  int scrollSpeed_ = 100;
  std::wstring sbSkin_;
  SScrollThumb* thumb_ = nullptr;
};

class SObjectFactoryMgr;
void RegisterScrollControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
