#pragma once
// The item panels of a view of an adapter's items: the panels on screen by item, and spare ones
// per view type that items coming on screen reuse, so a view of any number of items has only
// about a screenful of panels. Also the observer that tells the view of data changes, and the
// selection change with its cancellable and final events shared by the views.
//
// Threading: user-interface thread only.
#include <functional>
#include <map>
#include <vector>

#include "platform/kit/controls/listview/IMcAdapter.h"
#include "platform/kit/controls/listview/SItemPanel.h"

namespace SOUI {

class SItemPanelPool {
 public:
  explicit SItemPanelPool(IItemContainer* container) : container_(container) {}

  // Starts placing the items [first, last]: panels of other items become spare.
  void BeginPass(int first, int last);
  // The panel of an item, filled by the adapter: its panel from before when the view type is
  // unchanged, else a spare one, else a new child of `parent`. Shown and in the state given.
  SItemPanel* Bind(int index, DWORD state, ILvAdapter* adapter, pugi::xml_node xmlTemplate, SWindow* parent);
  // Ends the pass: panels from before that were not reused become spare.
  void EndPass();
  // Every panel becomes spare.
  void ReleaseAll();
  // Destroys every panel (a new adapter has other view types).
  void DestroyAll(SWindow* parent);

  const std::vector<SItemPanel*>& Visible() const { return visible_; }
  SItemPanel* Find(int index) const;
  // Visible and spare panels.
  int Count() const;
  // Gives the check state to the panel of `index` alone.
  void CheckOnly(int index);

 private:
  void MakeSpare(SItemPanel* panel);

  IItemContainer* container_;
  std::vector<SItemPanel*> visible_;
  std::map<int, SItemPanel*> previous_;
  std::map<int, std::vector<SItemPanel*>> spare_;  // by view type
};

class SDataSetObserver : public ILvDataSetObserver {
 public:
  SDataSetObserver(std::function<void()> changed, std::function<void()> invalidated)
      : changed_(std::move(changed)), invalidated_(std::move(invalidated)) {}
  void onChanged() override { changed_(); }
  void onInvalidated() override { invalidated_(); }

 private:
  std::function<void()> changed_;
  std::function<void()> invalidated_;
};

// Moves a view's selection from `*sel` to `index`: with `notify`, raises the cancellable
// Changing event first (false when refused) and Changed after. Panels follow the check state.
template <class Changing, class Changed>
bool ChangeSelection(SWindow* view, SItemPanelPool& pool, int* sel, int index, BOOL notify) {
  int old = *sel;
  if (notify) {
    Changing changing(view);
    changing.iOldSel = old;
    changing.iNewSel = index;
    view->FireEvent(changing);
    if (changing.bCancel) return false;
  }
  *sel = index;
  pool.CheckOnly(index);
  if (notify) {
    Changed changed(view);
    changed.iOldSel = old;
    changed.iNewSel = index;
    view->FireEvent(changed);
  }
  return true;
}

}  // namespace SOUI
