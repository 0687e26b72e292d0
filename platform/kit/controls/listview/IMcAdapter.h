#pragma once
// The data of views of item panels (list views, tile views): an adapter gives the item count and
// fills an item's panel from the item template; observers hear when the data changed.
// LvAdatperImpl keeps the observers and tells them.
//
// Threading: user-interface thread only.
#include <pugixml.hpp>

#include <algorithm>
#include <vector>

#include "platform/kit/core/kit_defs.h"
#include "platform/kit/render/SRefObj.h"

namespace SOUI {

class SItemPanel;

// The sort state of a header item.
enum SHDSORTFLAG { ST_NULL = 0, ST_UP = 1, ST_DOWN = 2 };

class ILvDataSetObserver {
 public:
  virtual ~ILvDataSetObserver() = default;
  // The rows changed (count, order or content).
  virtual void onChanged() = 0;
  // The rows can no longer be trusted: the view drops its rows and asks again.
  virtual void onInvalidated() = 0;
};

// The rows (or tiles) of a view of item panels.
class ILvAdapter : public IObjRef {
 public:
  virtual void registerDataSetObserver(ILvDataSetObserver* observer) = 0;
  virtual void unregisterDataSetObserver(ILvDataSetObserver* observer) = 0;
  virtual int getCount() = 0;
  // Fills the panel of an item; a new panel has no children yet (the template makes them).
  virtual void getView(int position, SItemPanel* item, pugi::xml_node xmlTemplate) = 0;
  // The view type of an item in a state (WndState_ bits); panels are recycled per type.
  virtual int getItemViewType(int position, DWORD state) = 0;
  virtual int getViewTypeCount() = 0;
  // A word identifying an item's data (a list view keeps the selection on it across sorts).
  virtual ULONG_PTR getItemData(int position) = 0;
  // Once, when the adapter is given to a view.
  virtual void InitByTemplate(pugi::xml_node xmlTemplate) = 0;
};

// The rows of a multi-column list, which can be sorted by a column.
class IMcAdapter : public ILvAdapter {
 public:
  // Sorts by a column; stFlags holds every column's sort state and may be changed. True when
  // the rows were sorted.
  virtual bool OnSort(int iCol, SHDSORTFLAG* stFlags, int nCols) = 0;
};

class LvAdatperImpl : public IMcAdapter {
 public:
  void registerDataSetObserver(ILvDataSetObserver* observer) override {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) observers_.push_back(observer);
  }
  void unregisterDataSetObserver(ILvDataSetObserver* observer) override {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
  }
  void notifyDataSetChanged() {
    for (ILvDataSetObserver* o : std::vector<ILvDataSetObserver*>(observers_)) o->onChanged();
  }
  void notifyDataSetInvalidated() {
    for (ILvDataSetObserver* o : std::vector<ILvDataSetObserver*>(observers_)) o->onInvalidated();
  }
  int getItemViewType(int, DWORD) override { return 0; }
  int getViewTypeCount() override { return 1; }
  ULONG_PTR getItemData(int position) override { return static_cast<ULONG_PTR>(position); }
  void InitByTemplate(pugi::xml_node) override {}
  bool OnSort(int, SHDSORTFLAG*, int) override { return false; }

 private:
  std::vector<ILvDataSetObserver*> observers_;
};

}  // namespace SOUI
