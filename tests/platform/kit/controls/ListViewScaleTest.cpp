// A list view and its header in a window whose scale changes to 150 %, sizes in dp as the program
// lays them out: the header's layout widths and the rows' height grow by half and the cells follow
// them, a width the user dragged stays as dragged, and a list made in a window already at 150 %
// starts scaled. A tile view's cells, and a plain combo's closed list, follow a scale that comes after
// their layout was read.
#include <QTest>

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/combo/SComboBox.h"
#include "platform/kit/controls/listview/SMCListView.h"
#include "platform/kit/controls/listview/STileView.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/platform/kit/controls/row_adapter.h"

using namespace SOUI;
using kit_test::ControlsTest;
using kit_test::RowAdapter;

namespace {

constexpr int kScaleRows = 50;

std::wstring ListXml(const wchar_t* widths[3]) {
  return std::wstring(L"<mclistview name=\"lv_scaled\" pos=\"0,0,@300,@224\" headerHeight=\"24\">"
                      L"  <header name=\"hdr\"><items><item width=\"") +
         widths[0] + L"\">#</item><item width=\"" + widths[1] + L"\">name</item><item width=\"" + widths[2] +
         L"\">value</item></items></header>"
         L"  <template itemHeight=\"20\"><text name=\"col0\"/><text name=\"col1\"/><text name=\"col2\"/></template>"
         L"</mclistview>";
}

class ListViewScaleTest : public ControlsTest {
 protected:
  void SetUp() override {
    SLayoutSize::setDefUnit(SLayoutSize::dp);
    ControlsTest::SetUp();
  }
  void TearDown() override { SLayoutSize::setDefUnit(SLayoutSize::px); }

  SMCListView* AddList(const wchar_t* widths[3]) {
    Add(ListXml(widths));
    auto* lv = Find<SMCListView>(L"lv_scaled");
    if (!lv) return nullptr;
    lv->SetAdapter(AdoptRef(new RowAdapter(kScaleRows)));
    host.UpdateLayout();
    return lv;
  }
  // Each header item's left edge and width, then each cell's of the first row.
  static std::vector<std::pair<int, int>> Columns(SMCListView* lv) {
    std::vector<std::pair<int, int>> columns;
    SHeaderCtrl* header = lv->GetHeaderCtrl();
    for (int i = 0; i < header->GetItemCount(); ++i)
      columns.emplace_back(header->GetItemRect(i).left, header->GetItemRect(i).Width());
    SItemPanel* row = lv->GetItemPanel(0);
    if (!row) return columns;
    for (int i = 0; i < header->GetItemCount(); ++i) {
      const CRect cell = row->FindChildByName(L"col" + std::to_wstring(i))->GetWindowRect();
      columns.emplace_back(cell.left, cell.Width());
    }
    return columns;
  }
};

using Spans = std::vector<std::pair<int, int>>;

TEST_F(ListViewScaleTest, AtOneHundredFiftyPercentTheHeaderItemsAndTheCellsAreHalfAsWideAgain) {
  const wchar_t* widths[3] = {L"60", L"140", L"100"};
  SMCListView* lv = AddList(widths);
  ASSERT_TRUE(lv);
  EXPECT_EQ(Columns(lv), (Spans{{0, 60}, {60, 140}, {200, 100}, {0, 60}, {60, 140}, {200, 100}}));

  host.SetScale(150);
  host.UpdateLayout();
  EXPECT_EQ(lv->GetHeaderCtrl()->GetTotalWidth(), 450);
  EXPECT_EQ(Columns(lv), (Spans{{0, 90}, {90, 210}, {300, 150}, {0, 90}, {90, 210}, {300, 150}}));
  EXPECT_EQ(host.Count(EventHeaderItemChanged::EventID, L"hdr"), 3);
  ASSERT_TRUE(lv->GetItemPanel(1));
  EXPECT_EQ(lv->GetItemPanel(1)->GetWindowRect(), CRect(0, 36 + 30, 450, 36 + 60));

  // Back at 100 % the layout's sizes again.
  host.SetScale(100);
  host.UpdateLayout();
  EXPECT_EQ(Columns(lv), (Spans{{0, 60}, {60, 140}, {200, 100}, {0, 60}, {60, 140}, {200, 100}}));
  EXPECT_EQ(lv->GetItemPanel(1)->GetWindowRect(), CRect(0, 24 + 20, 300, 24 + 40));
}

TEST_F(ListViewScaleTest, AWidthTheUserDraggedStaysAsDraggedThroughAScaleChange) {
  const wchar_t* widths[3] = {L"60", L"140", L"100"};
  SMCListView* lv = AddList(widths);
  ASSERT_TRUE(lv);
  // The name item's right edge from 200 to 220.
  QTest::mouseMove(window, QPoint(200, 12));
  QTest::mousePress(window, Qt::LeftButton, {}, QPoint(200, 12));
  QTest::mouseMove(window, QPoint(220, 12));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(220, 12));
  ASSERT_EQ(lv->GetHeaderCtrl()->GetItemWidth(1), 160);

  host.SetScale(150);
  host.UpdateLayout();
  EXPECT_EQ(Columns(lv), (Spans{{0, 90}, {90, 160}, {250, 150}, {0, 90}, {90, 160}, {250, 150}}));
  // Widths set by code are pixels too.
  lv->GetHeaderCtrl()->SetItemWidth(2, 120);
  host.SetScale(100);
  host.UpdateLayout();
  EXPECT_EQ(Columns(lv), (Spans{{0, 60}, {60, 160}, {220, 120}, {0, 60}, {60, 160}, {220, 120}}));
}

TEST_F(ListViewScaleTest, AListMadeInAWindowAtOneHundredFiftyPercentStartsScaledButForPixelWidths) {
  host.SetScale(150);
  const wchar_t* widths[3] = {L"60", L"140px", L"wide"};  // no size: 50
  SMCListView* lv = AddList(widths);
  ASSERT_TRUE(lv);
  EXPECT_EQ(Columns(lv), (Spans{{0, 90}, {90, 140}, {230, 75}, {0, 90}, {90, 140}, {230, 75}}));
}

TEST_F(ListViewScaleTest, ATileViewsCellsFollowALaterScale) {
  Add(L"<tileview name=\"tv_scaled\" pos=\"0,0,@300,@200\" marginSize=\"10\">"
      L"  <template itemWidth=\"60\" itemHeight=\"50\"><text name=\"col0\"/><text name=\"col1\"/><text name=\"col2\"/></template>"
      L"</tileview>");
  auto* tv = Find<STileView>(L"tv_scaled");
  ASSERT_TRUE(tv);
  tv->SetAdapter(AdoptRef(new RowAdapter(kScaleRows)));
  host.UpdateLayout();
  ASSERT_TRUE(tv->GetItemPanel(5));
  EXPECT_EQ(tv->GetItemPanel(5)->GetWindowRect(), CRect(80, 70, 140, 120));

  // Tiles of 90 × 75, 15 apart: the second row's second tile.
  host.SetScale(150);
  host.UpdateLayout();
  ASSERT_TRUE(tv->GetItemPanel(5));
  EXPECT_EQ(tv->GetItemPanel(5)->GetWindowRect(), CRect(120, 105, 210, 180));
}

}  // namespace

// The plain combo's list lives apart from it while closed: a later scale reaches it there, and the
// drop-down opens tall enough for every row at that scale.
TEST_F(ListViewScaleTest, APlainCombosClosedListFollowsALaterScale) {
  Add(L"<combobox name=\"cbb_scaled\" pos=\"10,10,@150,@30\" dropHeight=\"400\">"
      L"  <liststyle itemHeight=\"20\"/>"
      L"  <items><item text=\"a\"/><item text=\"b\"/><item text=\"c\"/><item text=\"d\"/></items>"
      L"</combobox>");
  auto* cbb = Find<SComboBox>(L"cbb_scaled");
  ASSERT_TRUE(cbb);
  host.SetScale(150);
  EXPECT_EQ(cbb->GetListBox()->GetScale(), 150);
  cbb->DropDown();
  ASSERT_TRUE(cbb->GetDropDownWnd());
  EXPECT_EQ(cbb->GetListBox()->GetItemHeight(), 30);
  EXPECT_GE(cbb->GetDropDownWnd()->GetNativeWidget()->height(), 4 * 30);
  cbb->CloseUp();
  host.SetScale(100);
}
