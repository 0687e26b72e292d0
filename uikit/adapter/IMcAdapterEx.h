#pragma once
// The rows of a multi-column list that also keeps the list's selection: the list views never
// hold a multiple selection themselves, they change it and read it through these operations.
// The selection is ordered (its head and tail drive the gestures) and may hold the marker -1,
// a rubber band that began outside every row.
//
// Threading: user-interface thread only (references may be dropped on any thread).
#include <vector>

#include "platform/kit/controls/listview/IMcAdapter.h"

namespace SOUI {

// Selected rows in the order the gestures added them.
using SelectionList = std::vector<int>;

class IMcAdapterEx : public IMcAdapter {
 public:
  // Ctrl+click: removes the row when selected, appends it otherwise; no notification.
  virtual void ToggleSelect(int row) = 0;
  // Shift+click: the run from the tail entry to the row; nothing while the selection is empty.
  virtual void SelectRange(int row) = 0;
  // Empties the selection; no notification, the anchor stays.
  virtual void ClearSelection() = 0;
  // The list's current row set by code or keyboard (-1 too).
  virtual void SelectOnly(int row) = 0;
  virtual bool IsSelected(int row) = 0;
  // A plain click: the row (or -1 below the rows) becomes the anchor and the only entry.
  virtual void SetAnchorAndSelect(int row) = 0;
  // The rubber band moved over a row: the run from where the band began to the row.
  virtual void ExtendTo(int row) = 0;
  // The rubber band was released or lost.
  virtual void OnMarqueeEnd() = 0;
  // Dragged rows were dropped before an insertion position.
  virtual void DropSelectionAt(int position) = 0;
  // Moves the selected rows to the insertion position; true when the rows changed.
  virtual bool OnDropSelection(int position, SelectionList& selection) = 0;
  // The adapter's own list, to read or change in place. It may hold -1 and rows past the end:
  // to act on the selected rows, use SMcAdapterBaseEx::GetSelectedRowsDescending.
  virtual SelectionList& GetSelection() = 0;
};

}  // namespace SOUI
