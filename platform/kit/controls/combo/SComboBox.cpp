#include "platform/kit/controls/combo/SComboBox.h"

#include "platform/kit/controls/combo/combo_list.h"
#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {

SComboBox::~SComboBox() {
  // An open drop-down gives the list back first (the base's destructor deletes it).
  if (SDropDownWnd* d = GetDropDownWnd()) d->GetRoot()->RemoveChild(list_);
  delete list_;
}

BOOL SComboBox::CreateListBox(pugi::xml_node node) {
  pugi::xml_node style = node.child("liststyle");
  if (!style) style = node.child("listStyle");
  std::wstring cls = style ? Utf8ToW(style.attribute("wndclass").value()) : std::wstring();
  if (cls.empty()) cls = SListBox::GetClassName();
  SObjectFactoryMgr* factories = SObjectFactoryMgr::Current();
  list_ = factories ? factories->CreateObjectAs<SListBox>(cls, Window) : nullptr;
  if (!list_) return FALSE;
  InitComboList(list_, this, node, style);
  return TRUE;
}

BOOL SComboBox::SetCurSel(int index) {
  if (!list_ || !list_->SetCurSel(index)) return FALSE;
  OnSelChanged();
  return TRUE;
}

int SComboBox::InsertItem(int index, const std::wstring& text, int icon, LPARAM data) {
  return list_ ? list_->InsertString(index, text, icon, data) : -1;
}

BOOL SComboBox::DeleteString(int index) {
  if (!list_ || !list_->DeleteString(index)) return FALSE;
  Invalidate();
  return TRUE;
}

void SComboBox::ResetContent() {
  if (!list_) return;
  list_->SetCurSel(-1);
  list_->DeleteAll();
  Invalidate();
}

void RegisterComboControls(SObjectFactoryMgr* mgr) {
  mgr->TplRegisterFactory<SComboBox>();
}

}  // namespace SOUI
