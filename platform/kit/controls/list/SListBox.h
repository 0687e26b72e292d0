#pragma once
// "listbox": a list of text items (with an icon index and a data word each) drawn one per
// "itemHeight" row, scrolled by the wheel and the keys (arrows, Page Up/Down, Home, End). A click
// selects the item under the mouse; a change of the selection raises EventLBSelChanged (12001).
// Items come from the "items" child ("item" elements with "text", "icon" and "data"). Looks:
// "itemSkin" (states normal, hover, selected), "iconSkin", "icon-x"/"icon-y", "text-x"/"text-y",
// "colorItemBkgnd", "colorItemBkgnd2", "colorItemHotBkgnd", "colorItemSelBkgnd", "colorSelText".
// With "hotTrack" the item under the mouse is drawn hovered. A thumb on the right edge shows the
// scroll position and can be dragged.
//
// Threading: user-interface thread only.
#include <vector>

#include "platform/kit/controls/basic/SScrollThumb.h"
#include "platform/kit/window/SWindow.h"

namespace SOUI {

class SListBox : public SWindow {
  SOUI_CLASS_NAME_EX(SListBox, SWindow, L"listbox", Window)
 public:
  SListBox();
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  void OnInitFinished(pugi::xml_node node) override;

  int GetCount() const { return static_cast<int>(items_.size()); }
  int GetCurSel() const { return curSel_; }
  // Selects an item (-1 none); false for an index out of range. Raises no event.
  BOOL SetCurSel(int index);
  // Adds at the end (index -1) or before an index; returns the item's index.
  int InsertString(int index, const std::wstring& text, int icon = -1, LPARAM data = 0);
  int AddString(const std::wstring& text, int icon = -1, LPARAM data = 0) { return InsertString(-1, text, icon, data); }
  BOOL DeleteString(int index);
  void DeleteAll();
  std::wstring GetText(int index) const;
  LPARAM GetItemData(int index) const;
  BOOL SetItemData(int index, LPARAM data);
  int GetIcon(int index) const;
  int GetItemHeight() const;
  void SetItemHeight(int height);
  int GetTopIndex() const;
  void SetTopIndex(int index);
  void EnsureVisible(int index);
  // The item under a point (-1 none).
  int HitTest(CPoint pt) const;
  CRect GetItemRect(int index) const;
  int GetHoverItem() const { return hover_; }
  // The scroll position in pixels.
  int GetScrollPos() const { return scrollPos_; }
  // The looks, for lists that draw their items their own way.
  const std::wstring& GetItemSkinName() const { return itemSkin_; }
  const std::wstring& GetIconSkinName() const { return iconSkin_; }
  int GetIconX() const { return iconX_; }
  int GetIconY() const { return iconY_; }  // -1: centred
  int GetTextX() const { return textX_; }  // -1: after the icon
  int GetTextY() const { return textY_; }  // -1: centred
  bool IsHotTrack() const { return hotTrack_; }
  COLORREF GetItemBkgndColor() const { return crItemBkgnd_; }
  COLORREF GetItemBkgndColor2() const { return crItemBkgnd2_; }
  COLORREF GetItemHotBkgndColor() const { return crItemHotBkgnd_; }
  COLORREF GetItemSelBkgndColor() const { return crItemSelBkgnd_; }
  COLORREF GetSelTextColor() const { return crSelText_; }
  // The content's size for a drop-down: the widest text and every row.
  CSize GetDesiredSize(int widthLimit, int heightLimit) override;

 protected:
  void OnDrawContent(IRenderTarget* rt) override;
  virtual void DrawItem(IRenderTarget* rt, const CRect& rc, int index);
  // Item states, the frames of "itemSkin".
  static constexpr int kItemNormal = 0;
  static constexpr int kItemHover = 1;
  static constexpr int kItemSelected = 2;
  // Fills an item's background (the colours give way to "itemSkin" where it is set) and returns
  // the item's state, for lists that draw the rest of their items their own way.
  int DrawItemBackground(IRenderTarget* rt, const CRect& rc, int index);
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;
  void OnSize(UINT type, CSize size) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint pt) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  UINT OnGetDlgCode() override { return DLGC_WANTARROWS; }
  // Selects as the user did: raises EventLBSelChanged when the selection changes.
  void NotifySelChange(int index);

 private:
  struct Item {
    std::wstring text;
    int icon;
    LPARAM data;
  };
  int PageRows() const;
  int MaxScroll() const;
  void ScrollTo(int pos);
  void UpdateThumb();

  std::vector<Item> items_;
  int curSel_ = -1;
  int hover_ = -1;
  int scrollPos_ = 0;  // pixels
  SLayoutSize itemHeight_{20.0f, SLayoutSize::dp};
  std::wstring itemSkin_;
  std::wstring iconSkin_;
  int iconX_ = 0;
  int iconY_ = -1;
  int textX_ = -1;
  int textY_ = -1;
  bool hotTrack_ = false;
  COLORREF crItemBkgnd_ = CR_INVALID;
  COLORREF crItemBkgnd2_ = CR_INVALID;
  COLORREF crItemHotBkgnd_ = CR_INVALID;
  COLORREF crItemSelBkgnd_ = RGBA(0x33, 0x99, 0xFF, 0xFF);
  COLORREF crSelText_ = RGBA(0xFF, 0xFF, 0xFF, 0xFF);
  SScrollThumb* thumb_ = nullptr;
};

class SObjectFactoryMgr;
void RegisterListBoxControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
