#pragma once
// Popup menus made from a menu resource and from items appended at run time. The resource's root
// element ("menuRoot" of an extended menu, "menu" of a plain one) gives the look: window style
// attributes ("class", "font", "colorText", "colorBkgnd", "padding", …) and the menu's own
// "itemHeight", "minWidth", "iconSkin", "iconBarWidth", "textOffset", "itemSkin" (hover
// background) and "colorHover"; its "menuItem"/"item" children are items ("id", "text" or the
// element's text, "icon" index into the icon skin, "check", "disable") and "sep" separators.
// TrackPopupMenu shows the menu as a popup window and runs a loop until an item is chosen or the
// menu is dismissed (Escape, a press outside it).
//
// Threading: user-interface thread only.
#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

#include "platform/kit/core/kit_defs.h"

namespace SOUI {

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

class SMenuPopup;

class SMenuEx {
 public:
  struct Item {
    int id = 0;
    std::wstring text;
    int icon = -1;
    bool separator = false;
    bool disabled = false;
    bool checked = false;
    // The row's own text alignment ("left", "center", "right"); empty keeps the menu's.
    std::wstring align;
  };

  SMenuEx();
  virtual ~SMenuEx();
  SMenuEx(const SMenuEx&) = delete;
  SMenuEx& operator=(const SMenuEx&) = delete;

  // Loads a menu resource ("SMENUEX:menu"); false when it is missing or is no menu.
  BOOL LoadMenu(const std::wstring& resource);
  BOOL LoadMenu(pugi::xml_node root);

  BOOL AppendMenu(UINT flags, int id, const std::wstring& text, int icon = -1);
  // Inserts before the item at `position` (MF_BYPOSITION) or before the item with that id.
  BOOL InsertMenu(UINT position, UINT flags, int id, const std::wstring& text, int icon = -1);
  BOOL DeleteMenu(UINT position, UINT flags);
  BOOL ModifyMenuString(UINT position, UINT flags, const std::wstring& text);
  BOOL CheckMenuItem(UINT position, UINT flags);
  BOOL EnableMenuItem(UINT position, UINT flags);
  int GetMenuItemCount() const { return static_cast<int>(items_.size()); }
  const Item* GetMenuItem(int index) const;

  // Shows the menu with its top-left corner (or the edge the flags name) at the screen point,
  // over `owner`, drawn at `scale`. With TPM_RETURNCMD returns the chosen id (0 for none);
  // otherwise posts WM_COMMAND with the id to the owner and returns whether one was chosen.
  UINT TrackPopupMenu(UINT flags, int x, int y, HWND owner, int scale = 100);
  // Ends a menu being tracked, as if `id` was chosen.
  void EndMenu(int id = 0);
  // Ends every menu being tracked, innermost first, none chosen: a program that must leave
  // (a termination signal) cannot wait for the user to dismiss an open menu.
  static void EndAllMenus();
  // The innermost menu being tracked (null when none is).
  static SMenuEx* GetTrackedMenu();
  // The popup window while the menu is tracked (null otherwise).
  SMenuPopup* GetPopup() const { return popup_; }

  const std::vector<std::pair<std::wstring, std::wstring>>& GetRootAttributes() const { return rootAttrs_; }

 private:
  Item* Find(UINT position, UINT flags, size_t* index = nullptr);

  std::vector<std::pair<std::wstring, std::wstring>> rootAttrs_;
  std::vector<Item> items_;
  SMenuPopup* popup_ = nullptr;
};

// The plain menu: the same popup over a "menu" root.
class SMenu : public SMenuEx {};

}  // namespace SOUI
