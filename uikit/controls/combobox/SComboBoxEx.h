#pragma once
// "comboboxEx": the stock combo base over an SListBoxEx made from the "listStyle" element, with
// drop-down offsets ("dropDwonOffsetX/Y"), a minimum drop-down width ("dropDwonMinWidth"), a
// drop-down that fits its longest item ("dropDwonWrapContent"), the list's icon before the shown
// text ("x-offset", "y-offset", "spacing" place the text), the wheel only with "canWheel", and
// the program's tooltip in the drop-down unless "cusToolTip" is 0. Picking an item in the
// drop-down raises the kit's EventCBSelChange, then EventCBSelChanging with the old and new
// selection; a pointer's choice is raised once its click has closed the drop-down. A click on the
// item already chosen raises EventCBSelChanging alone, with the old selection equal to the new.
//
// Threading: user-interface thread only.
#include <optional>
#include <string>
#include <utility>

#include "platform/kit/controls/combo/SComboBase.h"
#include "uikit/controls/listbox/SListBoxEx.h"

namespace SOUI {

SEVT_CLASS(EventCBSelChanging, 10001010, L"on_combobox_sel_changing")
 public:
  int nOldSel = -1;
  int nNewSel = -1;
SEVT_CLASS_END

class SComboBoxEx : public SComboBase {
  SOUI_CLASS_NAME_EX(SComboBoxEx, SComboBase, L"comboboxEx", Window)
 public:
  SComboBoxEx();
  ~SComboBoxEx() override;
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;

  int GetCurSel() const override { return list_ ? list_->GetCurSel() : -1; }
  int GetCount() const override { return list_ ? list_->GetCount() : 0; }
  std::wstring GetLBText(int index) const override { return list_ ? list_->GetText(index) : std::wstring(); }
  // On success runs the selection update (and so raises EventCBSelChange).
  BOOL SetCurSel(int index) override;
  LPARAM GetItemData(int index) const { return list_ ? list_->GetItemData(index) : 0; }
  BOOL SetItemData(int index, LPARAM data) { return list_ && list_->SetItemData(index, data); }
  int InsertItem(int index, const std::wstring& text, int icon, LPARAM data) {
    return list_ ? list_->InsertString(index, text, icon, data) : -1;
  }
  void ResetContent();
  SListBoxEx* GetListBox() const { return list_; }

  BOOL OnDropDownEvent(EventArgs* evt) override;
  void OnDestroyDropDown(SDropDownWnd* dropDown) override;
  void GetTextRect(RECT* rc) const override;
  BOOL ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  BOOL CreateListBox(pugi::xml_node node) override;
  SWindow* GetListWnd() const override { return list_; }
  int GetListBoxHeight() override;
  bool CalcPopupRect(int height, CRect& rc) override;
  SDropDownWnd* CreateDropDownWnd() override;

  void OnDrawContent(IRenderTarget* rt) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint pt) override;
  void OnDestroy() override;

 private:
  // Raises the choice the drop-down's list made, if it is still to be heard of.
  void NotifyPendingChoice();
  // The old and new selection of a choice not raised yet.
  std::optional<std::pair<int, int>> pendingChoice_;
  ISkinObj* ListIconSkin() const;

  bool ownTooltip_ = true;
  SListBoxEx* list_ = nullptr;  // owned; lives in the drop-down while it is open
  SLayoutSize dropOffsetX_;
  SLayoutSize dropOffsetY_;
  SLayoutSize dropMinWidth_{-1.0f, SLayoutSize::px};
  bool fitContent_ = false;
  bool canWheel_ = false;
  SLayoutSize textOffsetX_;
  SLayoutSize textOffsetY_;
  SLayoutSize textSpacing_;
};

class SObjectFactoryMgr;
// Makes "comboboxEx" available to layouts (its list needs "listboxEx" registered too).
void RegisterComboBoxEx(SObjectFactoryMgr* mgr);

}  // namespace SOUI
