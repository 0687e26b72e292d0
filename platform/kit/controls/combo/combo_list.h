#pragma once
// Readies a combo box's list: it takes the combo's container and scale, the "listStyle" element's
// attributes, fills the drop-down, tracks the mouse, carries the drop-down list id, stays hidden
// until the combo opens, and gets the combo's "items" (each "text", "icon" and "data").
//
// Threading: user-interface thread only.
#include <pugixml.hpp>

namespace SOUI {

class SListBox;
class SWindow;

void InitComboList(SListBox* list, SWindow* combo, pugi::xml_node comboNode, pugi::xml_node style);

}  // namespace SOUI
