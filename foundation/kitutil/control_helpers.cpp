#include "foundation/kitutil/control_helpers.h"

#include <algorithm>

void SetTextKeepSelection(SOUI::SRichEdit* edit, const std::wstring& text) {
  if (!edit) return;
  long start = 0;
  long end = 0;
  edit->GetSel(&start, &end);
  edit->SetWindowText(text);
  edit->SetToolTipText(text);
  if (!edit->IsFocused()) return;
  if (start == 0 && end == 0 && !text.empty()) end = static_cast<long>(text.size());
  edit->SetSel(start, end);
}

bool SelectComboItemByText(const std::wstring& text, SOUI::SComboBase* combo) {
  if (!combo) return false;
  for (int i = 0; i < combo->GetCount(); ++i) {
    if (combo->GetLBText(i) != text) continue;
    // Each combo box selects through its own list and refreshes itself (the program's own combo
    // box included).
    combo->SetCurSel(i);
    return true;
  }
  return false;
}

int EnsureItemVisible(int index, SOUI::SMCListView* panel, bool vertical, bool alignStart) {
  if (!panel || index < 0 || !vertical) return 0;
  const SOUI::SListViewItemLocator* locator = panel->GetRowLocator();
  if (!locator) return 0;
  SOUI::CRect view = panel->GetClientRect();
  view.top += panel->GetHeaderHeight();
  const int viewLength = view.Height();
  const int start = locator->Item2Position(index);
  const int length = locator->GetItemHeight(index);
  const int pos = panel->GetScrollPos();
  if (pos <= start && start + length <= pos + viewLength) return 1;
  const int target = alignStart ? start : std::max(0, start + length + locator->GetDividerSize() - viewLength);
  panel->SetScrollPos(target);
  return 1;
}
