#pragma once
// "combobox": the combo box over a list box ("listStyle" gives the list's attributes, "items"
// its items).
//
// Threading: user-interface thread only.
#include "platform/kit/controls/combo/SComboBase.h"
#include "platform/kit/controls/list/SListBox.h"

namespace SOUI {

class SComboBox : public SComboBase {
  SOUI_CLASS_NAME_EX(SComboBox, SComboBase, L"combobox", Window)
 public:
  ~SComboBox() override;

  int GetCurSel() const override { return list_ ? list_->GetCurSel() : -1; }
  int GetCount() const override { return list_ ? list_->GetCount() : 0; }
  std::wstring GetLBText(int index) const override { return list_ ? list_->GetText(index) : std::wstring(); }
  BOOL SetCurSel(int index) override;
  int InsertItem(int index, const std::wstring& text, int icon = -1, LPARAM data = 0);
  BOOL DeleteString(int index);
  void ResetContent();
  LPARAM GetItemData(int index) const { return list_ ? list_->GetItemData(index) : 0; }
  SListBox* GetListBox() const { return list_; }

 protected:
  BOOL CreateListBox(pugi::xml_node node) override;
  SWindow* GetListWnd() const override { return list_; }

 private:
  SListBox* list_ = nullptr;  // owned; lives in the drop-down while it is open
};

class SObjectFactoryMgr;
void RegisterComboControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
