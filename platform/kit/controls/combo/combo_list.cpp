#include "platform/kit/controls/combo/combo_list.h"

#include "platform/kit/controls/combo/SComboBase.h"
#include "platform/kit/controls/list/SListBox.h"

namespace SOUI {

void InitComboList(SListBox* list, SWindow* combo, pugi::xml_node comboNode, pugi::xml_node style) {
  list->SetContainer(combo->GetContainer());
  // Read as an element of the list's own tag, so that the UI definition's defaults for that tag
  // (frame, item look, margins) apply as to any list of a layout; the style's attributes win.
  pugi::xml_document doc;
  pugi::xml_node node = style ? doc.append_copy(style) : doc.append_child("list");
  node.set_name(WToUtf8(list->GetObjectClass()).c_str());
  list->InitFromXml(node);
  list->SetAttribute(L"pos", L"0,0,-0,-0", TRUE);
  list->SetAttribute(L"hotTrack", L"1", TRUE);
  list->SetID(IDC_DROPDOWN_LIST);
  list->SetVisible(FALSE);
  list->SSendMessage(UM_SETSCALE, combo->GetScale());
  for (pugi::xml_node item : comboNode.child("items").children("item")) {
    std::wstring text = Utf8ToW(item.attribute("text").value());
    list->AddString(text, item.attribute("icon").as_int(0), static_cast<LPARAM>(item.attribute("data").as_llong(0)));
  }
}

}  // namespace SOUI
