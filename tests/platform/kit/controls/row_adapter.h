#pragma once
// An adapter of generated rows (number, name, a scrambled value) for list-view tests and the
// list-view benchmark: sorts by any column, up then down.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "platform/kit/controls/listview/IMcAdapter.h"
#include "platform/kit/controls/listview/SItemPanel.h"

namespace kit_test {

class RowAdapter : public SOUI::LvAdatperImpl {
 public:
  explicit RowAdapter(int rows) : order_(static_cast<size_t>(rows)) { std::iota(order_.begin(), order_.end(), 0); }
  static int ValueOf(int id) { return static_cast<int>((static_cast<long long>(id) * 7919) % 100003); }
  int RowId(int position) const { return order_[static_cast<size_t>(position)]; }
  int views = 0;  // getView calls

  int getCount() override { return static_cast<int>(order_.size()); }
  void getView(int position, SOUI::SItemPanel* item, pugi::xml_node xmlTemplate) override {
    ++views;
    if (item->GetChildrenCount() == 0) item->CreateChildren(xmlTemplate);
    int id = RowId(position);
    item->FindChildByName(GetColumnName(0))->SetWindowText(std::to_wstring(id));
    item->FindChildByName(GetColumnName(1))->SetWindowText(L"row " + std::to_wstring(id));
    item->FindChildByName(GetColumnName(2))->SetWindowText(std::to_wstring(ValueOf(id)));
  }
  // Row ids from 1: a zero word marks data without an identity.
  ULONG_PTR getItemData(int position) override { return static_cast<ULONG_PTR>(RowId(position)) + 1; }
  std::wstring GetColumnName(int col) override { return L"col" + std::to_wstring(col); }
  bool OnSort(int col, SOUI::SHDSORTFLAG* flags, int cols) override {
    SOUI::SHDSORTFLAG next = flags[col] == SOUI::ST_UP ? SOUI::ST_DOWN : SOUI::ST_UP;
    for (int i = 0; i < cols; ++i) flags[i] = SOUI::ST_NULL;
    flags[col] = next;
    auto key = [col](int id) -> long long { return col == 2 ? ValueOf(id) : id; };
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
      return next == SOUI::ST_UP ? key(a) < key(b) : key(a) > key(b);
    });
    return true;
  }

 private:
  std::vector<int> order_;
};

}  // namespace kit_test
