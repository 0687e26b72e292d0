#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/uikit/adapter/adapter_fixture.h"

using adapter_test::CountingObserver;
using adapter_test::RowsAdapter;
using SOUI::AdoptRef;
using SOUI::CAutoRefPtr;

namespace {

// Ten rows shown by one attached view.
class SelectionAfterRowRemoval : public testing::Test {
 protected:
  void SetUp() override { adapter->registerDataSetObserver(view); }

  CAutoRefPtr<RowsAdapter> adapter = AdoptRef(new RowsAdapter(10));
  CAutoRefPtr<CountingObserver> view = AdoptRef(new CountingObserver);
};

TEST_F(SelectionAfterRowRemoval, RemovingARowBeforeTheSelectionDropsIt) {
  adapter->SetAnchorAndSelect(2);
  adapter->rows = 9;  // row 0 went: the old row 3 is row 2 now
  adapter->notifyDataSetChanged();

  EXPECT_TRUE(adapter->GetSelection().empty());
  EXPECT_EQ(adapter->GetAnchor(), -1);
  EXPECT_EQ(view->changed, 1);
}

TEST_F(SelectionAfterRowRemoval, RemovingTheSelectedTailDropsItAndAStaleBandStartsNothing) {
  adapter->SetAnchorAndSelect(7);
  adapter->ExtendTo(9);
  adapter->rows = 5;
  adapter->notifyDataSetChanged();

  EXPECT_TRUE(adapter->GetSelection().empty());
  adapter->ExtendTo(3);
  EXPECT_TRUE(adapter->GetSelection().empty());
}

TEST_F(SelectionAfterRowRemoval, AddingRowsKeepsTheSelection) {
  adapter->SetAnchorAndSelect(2);
  adapter->SelectRange(3);
  adapter->rows = 12;
  adapter->notifyDataSetChanged();
  adapter->rows = 13;
  adapter->notifyDataSetChanged();

  EXPECT_EQ(adapter->GetSelection(), (std::vector<int>{2, 3}));
  EXPECT_EQ(adapter->GetAnchor(), 2);

  adapter->rows = 12;  // fewer rows than at the last change
  adapter->notifyDataSetChanged();
  EXPECT_TRUE(adapter->GetSelection().empty());
}

TEST_F(SelectionAfterRowRemoval, SelectedRowsDescendingNameOnlyExistingRowsOnce) {
  // An owner may have written into the list in place; a band from below leaves the marker.
  adapter->GetSelection() = {-1, 3, 12, 9, 3, 0, 10};
  EXPECT_TRUE(adapter->IsSelected(12));
  EXPECT_EQ(adapter->GetSelectedRowsDescending(), (std::vector<int>{9, 3, 0}));

  std::vector<std::wstring> names;
  for (int i = 0; i < 10; ++i) names.push_back(L"file" + std::to_wstring(i));
  for (int row : adapter->GetSelectedRowsDescending()) names.erase(names.begin() + row);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"file1", L"file2", L"file4", L"file5", L"file6", L"file7", L"file8"}));
}

TEST(SelectionWithoutView, RowsGoneFromUnderTheSelectionDropIt) {
  auto adapter = AdoptRef(new RowsAdapter(10));
  adapter->SelectOnly(8);
  adapter->rows = 5;
  adapter->notifyDataSetChanged();
  EXPECT_TRUE(adapter->GetSelection().empty());
}

}  // namespace
