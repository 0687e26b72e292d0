#pragma once
// A list adapter of a settable number of rows that writes down the drops it is asked for, and an
// observer that counts what it hears.
#include <string>
#include <vector>

#include "uikit/adapter/SMcAdapterBaseEx.h"

namespace adapter_test {

class RowsAdapter : public SOUI::SMcAdapterBaseEx {
 public:
  explicit RowsAdapter(int rowCount, bool* destroyed = nullptr) : rows(rowCount), destroyed_(destroyed) {}
  ~RowsAdapter() override {
    if (destroyed_) *destroyed_ = true;
  }
  int rows;
  bool acceptDrop = true;
  std::vector<int> drops;  // insertion positions handed to OnDropSelection

  int getCount() override { return rows; }
  void getView(int, SOUI::SItemPanel*, pugi::xml_node) override {}
  std::wstring GetColumnName(int col) override { return L"col" + std::to_wstring(col); }
  bool OnDropSelection(int position, SOUI::SelectionList&) override {
    drops.push_back(position);
    return acceptDrop;
  }

 private:
  bool* destroyed_;
};

class CountingObserver : public SOUI::ILvDataSetObserver {
 public:
  explicit CountingObserver(std::vector<std::string>* log = nullptr, std::string name = {})
      : log_(log), name_(std::move(name)) {}
  int changed = 0;
  int invalidated = 0;

  void onChanged() override {
    ++changed;
    if (log_) log_->push_back(name_ + ".changed");
  }
  void onInvalidated() override {
    ++invalidated;
    if (log_) log_->push_back(name_ + ".invalidated");
  }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

// The number of references an object holds now.
inline long RefCount(SOUI::IObjRef* object) {
  object->AddRef();
  return object->Release();
}

}  // namespace adapter_test
