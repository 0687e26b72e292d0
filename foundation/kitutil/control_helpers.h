#pragma once
// Small operations on the kit's stock controls: replacing an edit's text without losing the
// selection, selecting a combo box item by its text, and scrolling a list view's row into view.
//
// Threading: user-interface thread.
#include <string>

#include "platform/kit/controls/combo/SComboBase.h"
#include "platform/kit/controls/edit/SRichEdit.h"
#include "platform/kit/controls/listview/SMCListView.h"

// Sets the edit's text and tip to `text`. While the edit has the focus its selection stays where
// it was; an empty selection at the start then selects the whole new text. A null edit is left
// alone.
void SetTextKeepSelection(SOUI::SRichEdit* edit, const std::wstring& text);
// Selects the first item whose text equals `text` (case counts) the way the combo box itself
// selects, so that its shown text follows; false when none does or the combo box is null.
bool SelectComboItemByText(const std::wstring& text, SOUI::SComboBase* combo);
// Scrolls the list so that the row is in view: to put it at the top (alignStart) or just in at
// the bottom; a row already in view stays. 0 for a null list, a negative row, or a horizontal
// request (the list scrolls vertically only); 1 otherwise.
int EnsureItemVisible(int index, SOUI::SMCListView* panel, bool vertical, bool alignStart);
