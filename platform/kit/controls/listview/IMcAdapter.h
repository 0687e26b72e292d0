#pragma once
// The data of views of item panels (list views, tile views): an adapter gives the item count and
// fills an item's panel from the item template; observers hear when the data changed.
// LvAdatperImpl (LvAdatperImplT over another adapter interface) keeps the observers and tells them.
//
// Threading: user-interface thread only.
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kit/core/kit_defs.h"
#include "platform/kit/core/kit_types.h"
#include "platform/kit/render/SRefObj.h"

namespace SOUI {

class SItemPanel;

// The sort state of a header item.
enum SHDSORTFLAG { ST_NULL = 0, ST_UP = 1, ST_DOWN = 2 };

// Observers are counted references: an adapter holds one on each observer it tells.
class ILvDataSetObserver : public IObjRef {
 public:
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
  // The size an item's panel wants inside a container rectangle.
  virtual CSize getViewDesiredSize(int position, SItemPanel* item, const CRect& container) = 0;
  virtual bool isEmpty() = 0;
  // A word identifying an item's data (a list view keeps a non-zero one selected across sorts).
  virtual ULONG_PTR getItemData(int position) = 0;
  virtual std::wstring getItemDesc(int position) = 0;
  // Once, when the adapter is given to a view.
  virtual void InitByTemplate(pugi::xml_node xmlTemplate) = 0;
};

// The rows of a multi-column list, which can be sorted by a column.
class IMcAdapter : public ILvAdapter {
 public:
  // The name of the window of a row panel that shows a column (the view places it over the
  // column's header item; an empty name places the panel's children in column order).
  virtual std::wstring GetColumnName(int iCol) = 0;
  virtual bool IsColumnVisible(int iCol) = 0;
  // Sorts by a column; stFlags holds every column's sort state and may be changed. True when
  // the rows were sorted.
  virtual bool OnSort(int iCol, SHDSORTFLAG* stFlags, int nCols) = 0;
};

// The desired size of an item's panel inside a container rectangle (none without a panel).
CSize ItemPanelDesiredSize(SItemPanel* item, const CRect& container);

// The kit's default adapter behaviour over an adapter interface: IMcAdapter itself, or an
// interface that extends it, so that an extension gets the defaults and the observers too.
template <class TAdapter>
class LvAdatperImplT : public TAdapter {
 public:
  ~LvAdatperImplT() override {
    for (ILvDataSetObserver* o : observers_) o->Release();
  }
  void registerDataSetObserver(ILvDataSetObserver* observer) override {
    if (!observer || std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) return;
    observer->AddRef();
    observers_.push_back(observer);
  }
  void unregisterDataSetObserver(ILvDataSetObserver* observer) override {
    auto it = std::find(observers_.begin(), observers_.end(), observer);
    if (it == observers_.end()) return;
    observers_.erase(it);
    observer->Release();
  }
  // Virtual so that an adapter can bring its own state in line with new rows before the
  // observers hear of them.
  virtual void notifyDataSetChanged() {
    for (ILvDataSetObserver* o : std::vector<ILvDataSetObserver*>(observers_)) o->onChanged();
  }
  void notifyDataSetInvalidated() {
    for (ILvDataSetObserver* o : std::vector<ILvDataSetObserver*>(observers_)) o->onInvalidated();
  }
  int getItemViewType(int position, DWORD) override { return getItemViewType(position); }
  // The view type without the state; one type unless a derived adapter says otherwise.
  virtual int getItemViewType(int) { return 0; }
  int getViewTypeCount() override { return 1; }
  CSize getViewDesiredSize(int, SItemPanel* item, const CRect& container) override {
    return ItemPanelDesiredSize(item, container);
  }
  bool isEmpty() override { return this->getCount() <= 0; }
  ULONG_PTR getItemData(int) override { return 0; }
  std::wstring getItemDesc(int) override { return std::wstring(); }
  void InitByTemplate(pugi::xml_node) override {}
  std::wstring GetColumnName(int) override { return std::wstring(); }
  bool IsColumnVisible(int) override { return true; }
  bool OnSort(int, SHDSORTFLAG*, int) override { return false; }

 private:
  std::vector<ILvDataSetObserver*> observers_;
};

class LvAdatperImpl : public LvAdatperImplT<IMcAdapter> {};

}  // namespace SOUI
