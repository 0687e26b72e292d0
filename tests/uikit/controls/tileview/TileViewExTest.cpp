#include "platform/kit/controls/basic/stock_events.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/platform/kit/controls/row_adapter.h"
#include "uikit/controls/tileview/STileViewEx.h"

using namespace SOUI;
using kit_test::RowAdapter;

namespace {

TEST(TileViewExGap, SpreadsColumnsEvenly) {
  struct Case {
    int view, margin, item, gap;
  };
  const Case cases[] = {
      {600, 24, 120, 24},  // 4 columns
      {500, 24, 120, 35},  // 3 columns
      {100, 24, 120, 0},   // narrower than one tile
      {150, 24, 120, 150}, // one tile wide but not two margins more: no column, all gap
      {300, 0, 0, 0},      // tiles and margin without width
  };
  for (const Case& c : cases) EXPECT_EQ(STileViewEx::CentredGap(c.view, c.margin, c.item), c.gap) << c.view;
}

class TileViewExTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterTileViewEx(kit_test::App());
  }
  STileViewEx* MakeView(const std::wstring& attrs) {
    Add(L"<tileviewex name=\"tv_windows\" pos=\"0,0,@300,@200\" marginSize=\"10\" " + attrs + L">"
        L"  <template itemWidth=\"60\" itemHeight=\"50\"><text name=\"col0\"/><text name=\"col1\"/><text name=\"col2\"/></template>"
        L"</tileviewex>");
    auto* tv = Find<STileViewEx>(L"tv_windows");
    if (!tv) return nullptr;
    adapter = AdoptRef(new RowAdapter(40));
    tv->SetAdapter(adapter);
    host.UpdateLayout();
    tv->subscribeEvent(EventTvLoseSel::EventID, [this](EventArgs* e) {
      lost.push_back(static_cast<EventTvLoseSel*>(e)->index);
      return false;
    });
    return tv;
  }
  QPoint TileCentre(STileViewEx* tv, int index) { return Centre(tv->GetItemPanel(index)); }
  void CtrlClick(STileViewEx* tv, int index) {
    QTest::keyPress(window, Qt::Key_Control);
    Click(TileCentre(tv, index), Qt::ControlModifier);
    QTest::keyRelease(window, Qt::Key_Control);
  }
  static bool Checked(STileViewEx* tv, int index) { return (tv->GetItemPanel(index)->GetState() & WndState_Check) != 0; }

  CAutoRefPtr<RowAdapter> adapter;
  std::vector<int> lost;
};

TEST_F(TileViewExTest, CentresColumnsInTheViewWidth) {
  auto* tv = MakeView(L"");
  ASSERT_TRUE(tv);
  // 300 wide, tiles 60 and at least 10 apart: 4 columns, gaps of (300 - 240) / 5 = 12.
  EXPECT_EQ(tv->GetItemLocator()->GetMarginSize(), 12);
  EXPECT_EQ(tv->GetItemPanel(0)->GetWindowRect().left, 12);
  EXPECT_EQ(tv->GetItemPanel(1)->GetWindowRect().left, 84);
}

TEST_F(TileViewExTest, WithoutCentringTheMarginStays) {
  auto* tv = MakeView(L"horizontalCenter=\"False\"");
  ASSERT_TRUE(tv);
  EXPECT_EQ(tv->GetItemLocator()->GetMarginSize(), 10);
}

TEST_F(TileViewExTest, ClicksSelectOneOrToggleWithCtrl) {
  auto* tv = MakeView(L"");
  ASSERT_TRUE(tv);
  Click(TileCentre(tv, 1));
  CtrlClick(tv, 3);
  CtrlClick(tv, 5);
  EXPECT_EQ(tv->GetSelectedItems(), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(tv->GetSel(), 5);
  EXPECT_TRUE(Checked(tv, 1) && Checked(tv, 3) && Checked(tv, 5));
  EXPECT_TRUE(lost.empty());

  CtrlClick(tv, 5);  // Ctrl on a selected item takes it out; the smallest left is current
  EXPECT_EQ(tv->GetSelectedItems(), (std::vector<int>{1, 3}));
  EXPECT_EQ(tv->GetSel(), 1);
  EXPECT_FALSE(Checked(tv, 5));
  EXPECT_EQ(lost, (std::vector<int>{5}));

  lost.clear();
  Click(TileCentre(tv, 3));  // a plain click keeps only that item
  EXPECT_EQ(tv->GetSelectedItems(), (std::vector<int>{3}));
  EXPECT_EQ(lost, (std::vector<int>{1}));
  EXPECT_FALSE(Checked(tv, 1));

  lost.clear();
  CtrlClick(tv, 3);  // the only selected item: nothing left, no current item
  EXPECT_TRUE(tv->GetSelectedItems().empty());
  EXPECT_EQ(tv->GetSel(), -1);
  EXPECT_EQ(lost, (std::vector<int>{3}));
}

TEST_F(TileViewExTest, CancelledChangeKeepsTheSelection) {
  auto* tv = MakeView(L"");
  ASSERT_TRUE(tv);
  Click(TileCentre(tv, 2));
  bool refuse = true;
  tv->subscribeEvent(EventTVSelChanging::EventID, [&](EventArgs* e) {
    static_cast<EventTVSelChanging*>(e)->bCancel = refuse && static_cast<EventTVSelChanging*>(e)->iNewSel % 2 == 1;
    return true;
  });
  Click(TileCentre(tv, 7));
  EXPECT_EQ(tv->GetSelectedItems(), (std::vector<int>{2}));
  EXPECT_EQ(tv->GetSel(), 2);
  EXPECT_TRUE(lost.empty());

  tv->SelectAll();  // the odd items are refused
  std::vector<int> even;
  for (int i = 0; i < 40; i += 2) even.push_back(i);
  EXPECT_EQ(tv->GetSelectedItems(), even);
  EXPECT_EQ(tv->GetSel(), 38);
  tv->ClearAllSel();
  EXPECT_TRUE(tv->GetSelectedItems().empty());
  EXPECT_EQ(lost.size(), even.size());
}

TEST_F(TileViewExTest, SelectionSurvivesScrollingAway) {
  auto* tv = MakeView(L"");
  ASSERT_TRUE(tv);
  Click(TileCentre(tv, 0));
  CtrlClick(tv, 1);
  tv->SetScrollPos(400);
  EXPECT_EQ(tv->GetItemPanel(0), nullptr);
  tv->SetScrollPos(0);
  ASSERT_NE(tv->GetItemPanel(0), nullptr);
  EXPECT_TRUE(Checked(tv, 0) && Checked(tv, 1));
  EXPECT_FALSE(Checked(tv, 2));
}

}  // namespace
