#pragma once
// "tabctrl": pages ("page" children, each with a "title") under a strip of tabs. A click on a
// tab, or Left/Right with the focus, selects its page; only the selected page is visible. The
// change raises EventTabSelChanging (11000, cancellable) then EventTabSelChanged (11001); the
// mouse entering and leaving a tab raises EventTabItemHover (11002) and EventTabItemLeave
// (11003). Attributes: "curSel", "tabWidth", "tabHeight" (0: no strip), "tabInterSize",
// "tabAlign" ("top" or "left"), "tabSkin" (normal, hover, selected), "text-x"/"text-y".
//
// Threading: user-interface thread only.
#include "platform/kit/window/SWindow.h"

namespace SOUI {

class STabPage : public SWindow {
  SOUI_CLASS_NAME_EX(STabPage, SWindow, L"page", Window)
 public:
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  const std::wstring& GetTitle() const { return title_; }
  void SetTitle(const std::wstring& title);

 private:
  std::wstring title_;
};

class STabCtrl : public SWindow {
  SOUI_CLASS_NAME_EX(STabCtrl, SWindow, L"tabctrl", Window)
 public:
  STabCtrl();
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  void OnInitFinished(pugi::xml_node node) override;

  int GetItemCount() const;
  STabPage* GetItem(int index) const;
  int GetCurSel() const { return curSel_; }
  // Selects a page as the user would (with the events); false when out of range or refused.
  BOOL SetCurSel(int index);
  BOOL SetCurSel(const std::wstring& title);
  // Adds a page made from XML ("<page title=…>…</page>") after the others; returns its index.
  int InsertItem(const std::wstring& xml);
  BOOL RemoveItem(int index);
  CRect GetItemRect(int index) const;
  int HitTest(CPoint pt) const;

 protected:
  void OnDrawContent(IRenderTarget* rt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT, CPoint) override {}
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  UINT OnGetDlgCode() override { return DLGC_WANTARROWS; }

 private:
  void PlacePage(STabPage* page);
  void ShowOnly(int index);
  void SetHover(int index);
  bool Vertical() const { return tabAlign_ == L"left"; }

  int curSel_ = 0;
  int hover_ = -1;
  SLayoutSize tabWidth_{80.0f, SLayoutSize::dp};
  SLayoutSize tabHeight_{30.0f, SLayoutSize::dp};
  SLayoutSize interSize_{0.0f, SLayoutSize::dp};
  std::wstring tabAlign_ = L"top";
  std::wstring tabSkin_;
  int textX_ = -1;
  int textY_ = -1;
};

inline constexpr COLORREF kTabColor = RGBA(0xF0, 0xF0, 0xF0, 0xFF);
inline constexpr COLORREF kTabHoverColor = RGBA(0xE5, 0xF1, 0xFB, 0xFF);
inline constexpr COLORREF kTabSelColor = RGBA(0xFF, 0xFF, 0xFF, 0xFF);

class SObjectFactoryMgr;
void RegisterTabControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
