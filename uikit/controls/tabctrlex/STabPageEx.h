#pragma once
// "pageex": one page of the "tabctrlex" tab control. Its "title" (a string-table reference or
// text, translated) and its tooltip ("tip") are shown on its tab, not by the page itself;
// "iconIndex" picks the frame of the tab control's icon skin (-1: the tab's index);
// "desireSize" ("w,h" in layout sizes) replaces the size the page would ask for. The tab control
// keeps the page's section height, its share of the scroll view, up to date at every layout.
//
// Threading: user-interface thread only.
#include <string>

#include "platform/kit/window/SWindow.h"

namespace SOUI {

class STabPageEx : public SWindow {
  SOUI_CLASS_NAME_EX(STabPageEx, SWindow, L"pageex", Window)
 public:
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  // The content's size with a fixed "width" or "height" taken as it stands, then "desireSize".
  CSize GetDesiredSize(int widthLimit, int heightLimit) override;
  // The tab control shows the page's tip on its tab.
  bool OnUpdateToolTip(CPoint pt, ToolTipInfo& info) override;

  const std::wstring& GetTitle() const { return title_; }
  void SetTitle(const std::wstring& title) { title_ = title; }
  int GetIconIndex() const { return iconIndex_; }
  int GetSectionHeight() const { return sectionHeight_; }
  void SetSectionHeight(int height) { sectionHeight_ = height; }

 private:
  static int Resolve(const SLayoutSize& size, int computed, int limit, int scale);

  std::wstring title_;
  int iconIndex_ = -1;
  int sectionHeight_ = 0;
  bool hasDesireSize_ = false;
  SLayoutSize desireWidth_;
  SLayoutSize desireHeight_;
};

}  // namespace SOUI
