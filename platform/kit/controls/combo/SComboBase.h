#pragma once
// "combobase": a box showing the current item of a list, with a drop button that opens the list
// in a popup (SDropDownWnd). "dropDown" 1 shows only the list's text; 0 adds an edit part for
// typing. Up and Down change the selection, F4 and Alt+Down open the list, the wheel changes the
// selection. A change of the selection raises EventCBSelChange (19000). Attributes: "dropHeight",
// "curSel", "btnSkin", "animateTime" (ms the list takes to slide open; 0 opens at once),
// "autoFitDropBtn"; the child elements "listStyle" and "items" are read by the list's maker
// (CreateListBox). Derived combos give the list.
//
// Threading: user-interface thread only.
#include <memory>

#include "platform/kit/controls/combo/SDropDownWnd.h"
#include "platform/kit/window/SWindow.h"

namespace SOUI {

class SEdit;

// The id the list of a combo box carries.
inline constexpr int IDC_DROPDOWN_LIST = -200;
// The width of the drop button drawn without a skin, at 100 %.
inline constexpr int kDropButtonWidth = 24;
// The face of a disabled combo box that has no background of its own.
inline constexpr COLORREF kDisabledFace = RGBA(0xF5, 0xF5, 0xF5, 0xFF);
// The id of the edit part.
inline constexpr int IDC_CB_EDIT = -100;

class SComboBase : public SWindow, public ISDropDownOwner {
  SOUI_CLASS_NAME_EX(SComboBase, SWindow, L"combobase", Window)
 public:
  SComboBase();
  ~SComboBase() override;
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  void OnInitFinished(pugi::xml_node node) override;

  virtual int GetCurSel() const = 0;
  virtual int GetCount() const = 0;
  virtual std::wstring GetLBText(int index) const = 0;
  // Selects an item (-1 none) and runs the selection update; false when out of range.
  virtual BOOL SetCurSel(int index) = 0;

  void DropDown();
  void CloseUp();
  bool IsDropdown() const { return dropDown_ != nullptr; }
  SDropDownWnd* GetDropDownWnd() const { return dropDown_; }
  SEdit* GetEditPart() const { return edit_; }
  bool IsDropdownList() const { return dropListOnly_; }
  CRect GetDropButtonRect() const;
  // Milliseconds the list takes to slide open; 0 opens it at once.
  int GetAnimateTime() const { return animateTime_; }
  // The shown text (the edit part's with one).
  std::wstring GetComboText() const;

  // ISDropDownOwner
  SWindow* GetDropDownOwner() override { return this; }
  BOOL OnDropDownEvent(EventArgs* evt) override;
  void OnDropDownClosing(SDropDownWnd* dropDown, UINT code) override;

 protected:
  // Makes the list from the combo's XML (its "listStyle" and "items" children).
  virtual BOOL CreateListBox(pugi::xml_node node) = 0;
  virtual SWindow* GetListWnd() const = 0;
  // The list's height in the drop-down.
  virtual int GetListBoxHeight();
  // The drop-down's screen rectangle for a list height; returns whether it opens downwards.
  virtual bool CalcPopupRect(int height, CRect& rc);
  // After the selection changed: the edit part's text, a redraw, EventCBSelChange.
  virtual void OnSelChanged();
  // The popup the list opens in.
  virtual SDropDownWnd* CreateDropDownWnd() { return new SDropDownWnd(this); }
  virtual void OnCreateDropDown(SDropDownWnd* dropDown);
  virtual void OnDestroyDropDown(SDropDownWnd* dropDown);

  void OnDrawContent(IRenderTarget* rt) override;
  void GetTextRect(RECT* rc) const override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT, CPoint) override {}
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint pt) override;
  void OnSize(UINT type, CSize size) override;
  void OnSetScale(int scale) override;
  void OnDestroy() override;
  UINT OnGetDlgCode() override { return DLGC_WANTARROWS; }

  int initialSel_ = -1;
  SLayoutSize dropHeight_{200.0f, SLayoutSize::dp};

 private:
  bool dropListOnly_ = true;
  std::wstring btnSkin_;
  bool autoFitDropBtn_ = true;
  int animateTime_ = 0;
  SEdit* edit_ = nullptr;
  bool updatingEdit_ = false;
  SDropDownWnd* dropDown_ = nullptr;
};

}  // namespace SOUI
