#pragma once
// The base of the program's multi-column list adapters: the kit's default adapter behaviour and
// observers, plus the selection of the list and its anchor row.
//
// A derived adapter supplies getCount, getView, GetColumnName and OnDropSelection, and calls
// notifyDataSetChanged after changing its rows. When that change leaves fewer rows than the
// last one did, or rows the selection names are gone, the selection and the anchor are dropped:
// the remaining indices may name other rows now.
//
// Threading: user-interface thread only; AddRef and Release may be called on any thread.
#include "uikit/adapter/IMcAdapterEx.h"

namespace SOUI {

class SMcAdapterBaseEx : public LvAdatperImplT<IMcAdapterEx> {
 public:
  std::wstring GetColumnName(int iCol) override = 0;
  void registerDataSetObserver(ILvDataSetObserver* observer) override;
  void notifyDataSetChanged() override;

  void ToggleSelect(int row) override;
  void SelectRange(int row) override;
  void ClearSelection() override;
  void SelectOnly(int row) override;
  bool IsSelected(int row) override;
  void SetAnchorAndSelect(int row) override;
  void ExtendTo(int row) override;
  void OnMarqueeEnd() override {}
  void DropSelectionAt(int position) override;
  SelectionList& GetSelection() override { return selection_; }

  // The selected rows that exist, each once, highest first: erasing them one by one in this
  // order leaves the indices still to erase in place.
  std::vector<int> GetSelectedRowsDescending();
  int GetAnchor() const { return anchor_; }

 private:
  // Replaces the selection by start, each row one step closer to `end`, and `end`.
  void SelectRun(int start, int end);
  // Drops the selection and the anchor when the rows they name may have gone.
  void ForgetSelectionOfRemovedRows(int count);

  SelectionList selection_;
  int anchor_ = -1;
  int rowsAtLastChange_ = -1;  // -1 until a view or a change told the count
};

}  // namespace SOUI
