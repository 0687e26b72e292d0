#include "uikit/adapter/SMcAdapterBaseEx.h"

#include <algorithm>
#include <functional>

namespace SOUI {

void SMcAdapterBaseEx::registerDataSetObserver(ILvDataSetObserver* observer) {
  // A view that attaches reads the rows as they are now; later removals are measured from here.
  rowsAtLastChange_ = getCount();
  LvAdatperImplT<IMcAdapterEx>::registerDataSetObserver(observer);
}

void SMcAdapterBaseEx::notifyDataSetChanged() {
  int count = getCount();
  ForgetSelectionOfRemovedRows(count);
  rowsAtLastChange_ = count;
  LvAdatperImplT<IMcAdapterEx>::notifyDataSetChanged();
}

void SMcAdapterBaseEx::ForgetSelectionOfRemovedRows(int count) {
  bool rowsRemoved = count < rowsAtLastChange_;
  bool rowGone = std::any_of(selection_.begin(), selection_.end(), [count](int row) { return row >= count; });
  if (!rowsRemoved && !rowGone) return;
  selection_.clear();
  anchor_ = -1;
}

void SMcAdapterBaseEx::ToggleSelect(int row) {
  auto it = std::find(selection_.begin(), selection_.end(), row);
  if (it != selection_.end()) selection_.erase(it);
  else selection_.push_back(row);
}

void SMcAdapterBaseEx::SelectRange(int row) {
  if (selection_.empty()) return;
  SelectRun(selection_.back(), row);
  notifyDataSetInvalidated();
}

void SMcAdapterBaseEx::ClearSelection() { selection_.clear(); }

void SMcAdapterBaseEx::SelectOnly(int row) {
  selection_.assign(1, row);
  notifyDataSetInvalidated();
}

bool SMcAdapterBaseEx::IsSelected(int row) {
  return std::find(selection_.begin(), selection_.end(), row) != selection_.end();
}

void SMcAdapterBaseEx::SetAnchorAndSelect(int row) {
  anchor_ = row;
  selection_.assign(1, row);
  notifyDataSetInvalidated();
}

void SMcAdapterBaseEx::ExtendTo(int row) {
  if (row == -1 || selection_.empty()) return;
  if (selection_.front() == -1) {
    // The band began below the rows: it reaches up from the last row.
    int last = getCount() - 1;
    if (row >= last) {
      selection_.front() = row;
      notifyDataSetInvalidated();
      return;
    }
    selection_.front() = last;
  }
  SelectRun(anchor_ != -1 ? anchor_ : selection_.front(), row);
  notifyDataSetInvalidated();
}

void SMcAdapterBaseEx::DropSelectionAt(int position) {
  if (position == -1 || IsSelected(position)) return;
  if (OnDropSelection(position, selection_)) notifyDataSetInvalidated();
}

std::vector<int> SMcAdapterBaseEx::GetSelectedRowsDescending() {
  int count = getCount();
  std::vector<int> rows;
  for (int row : selection_)
    if (row >= 0 && row < count) rows.push_back(row);
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void SMcAdapterBaseEx::SelectRun(int start, int end) {
  int step = end < start ? -1 : 1;
  selection_.clear();
  for (int row = start; row != end; row += step) selection_.push_back(row);
  selection_.push_back(end);
}

}  // namespace SOUI
