#include "platform/kit/menu/SMenuEx.h"

#include <vector>

#include "platform/kit/menu/SMenuPopup.h"
#include "platform/kit/res/SResProviderMgr.h"
#include "platform/win32/core/windows.h"

namespace SOUI {
namespace {

bool IsMenuRoot(std::string_view name) { return name == "menuRoot" || name == "menu"; }
bool IsItem(std::string_view name) { return name == "menuItem" || name == "item"; }

}  // namespace

SMenuEx::SMenuEx() = default;

SMenuEx::~SMenuEx() { EndMenu(0); }

BOOL SMenuEx::LoadMenu(const std::wstring& resource) {
  SResProviderMgr* res = SResProviderMgr::Current();
  pugi::xml_document doc;
  if (!res || !res->LoadXmlDoc(doc, resource)) return FALSE;
  return LoadMenu(doc.document_element());
}

BOOL SMenuEx::LoadMenu(pugi::xml_node root) {
  if (!root || !IsMenuRoot(root.name())) return FALSE;
  rootAttrs_.clear();
  items_.clear();
  for (pugi::xml_attribute a : root.attributes()) rootAttrs_.emplace_back(Utf8ToW(a.name()), Utf8ToW(a.value()));
  for (pugi::xml_node n : root.children()) {
    if (n.type() != pugi::node_element) continue;
    Item item;
    if (std::string_view(n.name()) == "sep") {
      item.separator = true;
    } else if (IsItem(n.name())) {
      item.id = n.attribute("id").as_int(0);
      item.text = Utf8ToW(n.attribute("text") ? n.attribute("text").value() : n.text().get());
      item.icon = n.attribute("icon").as_int(-1);
      item.checked = ParseKitBool(Utf8ToW(n.attribute("check").as_string("0")));
      item.disabled = ParseKitBool(Utf8ToW(n.attribute("disable").as_string("0")));
      item.align = Utf8ToW(n.attribute("align").as_string(""));
    } else {
      continue;
    }
    items_.push_back(std::move(item));
  }
  return TRUE;
}

SMenuEx::Item* SMenuEx::Find(UINT position, UINT flags, size_t* index) {
  size_t i = 0;
  if (flags & MF_BYPOSITION) {
    i = position;
  } else {
    while (i < items_.size() && (items_[i].separator || items_[i].id != static_cast<int>(position))) ++i;
  }
  if (i >= items_.size()) return nullptr;
  if (index) *index = i;
  return &items_[i];
}

const SMenuEx::Item* SMenuEx::GetMenuItem(int index) const {
  if (index < 0 || index >= GetMenuItemCount()) return nullptr;
  return &items_[static_cast<size_t>(index)];
}

BOOL SMenuEx::AppendMenu(UINT flags, int id, const std::wstring& text, int icon) {
  Item item;
  item.id = id;
  item.text = text;
  item.icon = icon;
  item.separator = (flags & MF_SEPARATOR) != 0;
  item.disabled = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
  item.checked = (flags & MF_CHECKED) != 0;
  items_.push_back(std::move(item));
  return TRUE;
}

BOOL SMenuEx::InsertMenu(UINT position, UINT flags, int id, const std::wstring& text, int icon) {
  size_t index = items_.size();
  if (!Find(position, flags, &index) && !(flags & MF_BYPOSITION && position >= items_.size())) return FALSE;
  AppendMenu(flags, id, text, icon);
  Item added = std::move(items_.back());
  items_.pop_back();
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), std::move(added));
  return TRUE;
}

BOOL SMenuEx::DeleteMenu(UINT position, UINT flags) {
  size_t index;
  if (!Find(position, flags, &index)) return FALSE;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  return TRUE;
}

BOOL SMenuEx::ModifyMenuString(UINT position, UINT flags, const std::wstring& text) {
  Item* item = Find(position, flags);
  if (!item) return FALSE;
  item->text = text;
  return TRUE;
}

BOOL SMenuEx::CheckMenuItem(UINT position, UINT flags) {
  Item* item = Find(position, flags);
  if (!item) return FALSE;
  item->checked = (flags & MF_CHECKED) != 0;
  return TRUE;
}

BOOL SMenuEx::EnableMenuItem(UINT position, UINT flags) {
  Item* item = Find(position, flags);
  if (!item) return FALSE;
  item->disabled = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
  return TRUE;
}

namespace {

// The menus being tracked, innermost last.
std::vector<SMenuEx*>& Tracked() {
  static std::vector<SMenuEx*> menus;
  return menus;
}

}  // namespace

UINT SMenuEx::TrackPopupMenu(UINT flags, int x, int y, HWND owner, int scale) {
  if (popup_) return 0;
  SMenuPopup popup(*this, scale);
  popup_ = &popup;
  Tracked().push_back(this);
  int id = popup.Track(flags, x, y, owner);
  std::erase(Tracked(), this);
  popup_ = nullptr;
  if (flags & TPM_RETURNCMD) return static_cast<UINT>(id);
  if (id && owner) PostMessageW(owner, WM_COMMAND, MAKELONG(static_cast<WORD>(id), 0), 0);
  return id != 0;
}

SMenuEx* SMenuEx::GetTrackedMenu() { return Tracked().empty() ? nullptr : Tracked().back(); }

void SMenuEx::EndMenu(int id) {
  if (popup_) popup_->End(id);
}

void SMenuEx::EndAllMenus() {
  const std::vector<SMenuEx*> menus = Tracked();
  for (auto it = menus.rbegin(); it != menus.rend(); ++it) (*it)->EndMenu(0);
}

}  // namespace SOUI
