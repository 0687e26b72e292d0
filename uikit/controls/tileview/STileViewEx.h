#pragma once
// "tileviewex": the kit's tile view with a set of selected items and columns spread evenly over
// its width. A click selects one item, a Ctrl click adds or removes one; every item that leaves
// the set raises EventTvLoseSel. The kit's current item (GetSel) follows the last item chosen.
// With "horizontalCenter" (default on) the gap between the tiles and at both edges is the same,
// recomputed on every size change from the configured "marginSize" as the least gap.
// Every selected tile keeps the control inside it that had the focus while the focus is away
// from the view and gets it back when the focus returns to the view; a tile that leaves the
// set, or the screen, loses the focus inside it.
//
// Threading: user-interface thread only.
#include <map>
#include <vector>

#include "platform/kit/controls/listview/STileView.h"

namespace SOUI {

SEVT_CLASS(EventTvLoseSel, 10030002, L"on_event_tv_loseSel")
 public:
  int index = -1;
SEVT_CLASS_END

class STileViewEx : public STileView {
  SOUI_CLASS_NAME_EX(STileViewEx, STileView, L"tileviewex", Window)
 public:
  STileViewEx();
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  void OnInitFinished(pugi::xml_node node) override;

  void SetSel(int index, BOOL notify = FALSE) override;
  void SelectItem(int index, bool clearOthers, BOOL notify);
  void ClearSel(int index, bool erase);
  void ClearAllSel();
  void SelectAll();
  std::vector<int> GetSelectedItems() const;
  void UpdateMarginSize(bool redraw);
  void StoreItemFocus();
  void RestoreItemFocus();

  // The gap that spreads tiles of `itemWidth` evenly over `viewWidth`, at least `margin` apart;
  // 0 when not even one tile fits (or tiles and margin have no width at all).
  static int CentredGap(int viewWidth, int margin, int itemWidth);

 protected:
  void OnItemClick(int index) override;
  void UpdateVisibleItems() override;
  void OnSize(UINT type, CSize size) override;
  void OnSetScale(int scale) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  void OnKeyUp(UINT vk, UINT repeat, UINT flags) override;
  void OnSetFocus() override;
  void OnKillFocus() override;

 private:
  bool IsSelected(int index) const;
  // Makes `index` the kit's current item without events, keeping the set's check states.
  void SetCurrent(int index);
  void ShowCheck(int index, bool checked);
  bool FireChanging(int oldSel, int newSel);
  void FireChanged(int oldSel, int newSel);

  bool horizontalCenter_ = true;
  SLayoutSize configuredMargin_;
  std::map<int, bool> selection_;
  bool ctrlHeld_ = false;
};

class SObjectFactoryMgr;
// Makes "tileviewex" available to layouts.
void RegisterTileViewEx(SObjectFactoryMgr* mgr);

}  // namespace SOUI
