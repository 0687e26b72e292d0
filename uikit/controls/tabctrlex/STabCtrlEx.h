#pragma once
// "tabctrlex": a tab control whose pages ("pageex" elements under "pages") are not shown one at a
// time but stacked one below the other in a scroll view right of the tab strip. Selecting a page
// scrolls the view so that the page's top is at the view's top; scrolling by hand makes the page
// at the view's top the current one. The last page is stretched to the view's height so that it
// too can reach the top. The strip (a column of tabs: skin, optional icon, title) raises the
// stock tab events EventTabSelChanging (11000, cancellable), EventTabSelChanged (11001),
// EventTabItemHover (11002) and EventTabItemLeave (11003) and keeps the stock keys: Left/Up and
// Right/Down step with wrap-around, Home and End go to the ends.
//
// Attributes: "curSel", "tabSize" ("w,h"), "tabWidth", "tabHeight" (-1: the tab skin's size;
// 0 and 0 hide the strip), "tabPos" (offset of the first tab), "tabInterSize" (gap between tabs),
// "autoItemHead" (selecting the current page scrolls to it again), "tabSkin", "iconSkin",
// "tabInterSkin" (drawn in each gap), "frameSkin" (over the page area), "icon-x"/"icon-y",
// "text-x"/"text-y" (-1: placed by the style's text alignment), "textDir" ("hori"/"horizontal"
// or "vert"/"vertical": one character below the other). A "socrollviewStyle" child element
// styles the scroll view.
//
// Threading: user-interface thread only.
#include <string>
#include <vector>

#include "platform/kit/window/SWindow.h"
#include "uikit/controls/tabctrlex/STabPageEx.h"

namespace SOUI {

class SScrollView;

// The kit's tab-page skin, used when "tabSkin" names none.
inline constexpr const wchar_t* kDefaultTabPageSkin = L"_skin.sys.tab.page";
// The size of a tab when neither the layout nor a skin gives one.
inline constexpr int kFallbackTabWidth = 80;
inline constexpr int kFallbackTabHeight = 30;

class STabCtrlEx : public SWindow {
  SOUI_CLASS_NAME_EX(STabCtrlEx, SWindow, L"tabctrlex", Window)
 public:
  STabCtrlEx();
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  void OnInitFinished(pugi::xml_node node) override;

  // ---- pages ----
  int GetItemCount() const { return static_cast<int>(pages_.size()); }
  STabPageEx* GetItem(int index) const;
  int GetCurSel() const { return curSel_; }
  // Makes a page current, raising the changing and changed events; with `scroll` its top is
  // brought to the view's top. False for an index out of range, a cancelled change, or the
  // current page again (unless "autoItemHead", which scrolls to it again without events).
  virtual BOOL SetCurSel(int index, BOOL scroll = TRUE);
  // The page GetPageIndex finds, selected with scrolling; false when none.
  BOOL SetCurSel(const std::wstring& text, BOOL byTitle = TRUE);
  // The first page whose title (or name) is `text`; -1 when none.
  int GetPageIndex(const std::wstring& text, BOOL byTitle) const;
  STabPageEx* GetPage(const std::wstring& text, BOOL byTitle) const;
  BOOL SetItemTitle(int index, const std::wstring& title);
  // Makes a page of a "pageex" element at `index` (-1: the end); returns its index, or -1 when
  // the element makes no page. While loading the layout, nothing else happens.
  int InsertItem(pugi::xml_node element, int index = -1, BOOL loading = FALSE);
  // The same from XML text ("<pageex title=…/>").
  int InsertItem(const std::wstring& xml, int index = -1);
  // With the current page removed, `select` (clamped to the pages left) becomes current.
  BOOL RemoveItem(int index, int select = 0);
  void RemoveAllItems();

  // ---- geometry ----
  int GetTabWidth() const;
  int GetTabHeight() const;
  // The tab strip: the client rectangle as wide as a tab.
  CRect GetTitleRect() const;
  // Right of the strip: where the scroll view with the pages lies.
  CRect GetChildrenLayoutRect() const override;
  // Empty for an index out of range or a tab outside the strip.
  CRect GetItemRect(int index) const;
  int HitTest(CPoint pt) const;
  SScrollView* GetScrollView() const { return scrollView_; }

  bool OnUpdateToolTip(CPoint pt, ToolTipInfo& info) override;

 protected:
  // Hooks for derived tab controls around a page's removal and insertion.
  virtual void BeforePageRemove(STabPageEx*) {}
  virtual void AfterPageInsert(STabPageEx*) {}
  // Draws one tab in `rc`; `state` is a WndState (pushed for the current tab, hover).
  virtual void DrawItem(IRenderTarget* rt, const CRect& rc, int index, DWORD state);

  void OnDrawContent(IRenderTarget* rt) override;
  void OnChildrenLaidOut() override;
  void OnDestroy() override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  UINT OnGetDlgCode() override { return DLGC_WANTARROWS; }
  void OnSetScale(int scale) override;

 private:
  void EnsureScrollView(pugi::xml_node style);
  bool OnScrollViewOriginChanged(EventArgs* evt);
  void ScrollToPage(int index);
  // Lays the scroll view out now with its events muted: a move of the origin that only follows
  // the content changing must not select a page.
  void RelayoutPagesQuietly();
  std::vector<int> SectionHeights() const;
  void TrackHover(int index);
  void InvalidateTab(int index);
  void DrawTitle(IRenderTarget* rt, CRect rc, const std::wstring& title);

  std::vector<STabPageEx*> pages_;
  SScrollView* scrollView_ = nullptr;
  int curSel_ = 0;
  int hover_ = -1;
  // Tab sizes as written, at 100 %; -1 takes the tab skin's size.
  int tabWidth_ = -1;
  int tabHeight_ = -1;
  int tabGap_ = 0;
  int tabPos_ = 0;
  bool autoItemHead_ = false;
  std::wstring tabSkin_ = kDefaultTabPageSkin;
  std::wstring iconSkin_;
  std::wstring gapSkin_;
  std::wstring frameSkin_;
  CPoint iconOffset_;
  CPoint textOffset_{-1, -1};
  bool verticalText_ = false;
};

class SObjectFactoryMgr;
// Makes "tabctrlex" and "pageex" available to layouts.
void RegisterTabCtrlEx(SObjectFactoryMgr* mgr);

}  // namespace SOUI
