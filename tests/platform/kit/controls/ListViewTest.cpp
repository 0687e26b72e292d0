#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/listview/SMCListView.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/platform/kit/controls/row_adapter.h"

using namespace SOUI;
using kit_test::ControlsTest;
using kit_test::RowAdapter;

namespace {

constexpr int kRows = 100000;

class ListViewTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Add(L"<mclistview name=\"lv_file\" pos=\"0,0,@300,@224\" headerHeight=\"24\">"
        L"  <header name=\"hdr\"><items>"
        L"    <item width=\"60\">#</item><item width=\"140\">name</item><item width=\"100\">value</item>"
        L"  </items></header>"
        L"  <template itemHeight=\"20\"><text name=\"col2\"/><text name=\"col0\"/><text name=\"col1\"/></template>"
        L"</mclistview>");
    lv = Find<SMCListView>(L"lv_file");
    ASSERT_TRUE(lv);
    adapter = AdoptRef(new RowAdapter(kRows));
    lv->SetAdapter(adapter);
    host.UpdateLayout();
  }
  std::wstring CellText(int row, int col) {
    SItemPanel* panel = lv->GetItemPanel(row);
    return panel ? panel->FindChildByName(adapter->GetColumnName(col))->GetWindowText() : L"<not visible>";
  }

  SMCListView* lv = nullptr;
  CAutoRefPtr<RowAdapter> adapter;
};

TEST_F(ListViewTest, ShowsOnlyTheRowsOnScreenOfAHundredThousand) {
  EXPECT_EQ(lv->GetListRect(), CRect(0, 24, 300, 224));
  EXPECT_EQ(lv->GetTotalHeight(), kRows * 20);
  EXPECT_EQ(lv->GetVisibleRowCount(), 10);
  EXPECT_LE(lv->GetPanelCount(), 11);
  EXPECT_EQ(CellText(3, 1), L"row 3");
  // Columns follow the header.
  SItemPanel* row3 = lv->GetItemPanel(3);
  ASSERT_TRUE(row3);
  EXPECT_EQ(row3->GetWindowRect(), CRect(0, 84, 300, 104));
  // The column windows are found by name, whatever their order in the template.
  EXPECT_EQ(row3->FindChildByName(L"col1")->GetWindowRect(), CRect(60, 84, 200, 104));
  EXPECT_EQ(row3->FindChildByName(L"col2")->GetWindowRect(), CRect(200, 84, 300, 104));
  EXPECT_EQ(lv->GetHeaderCtrl()->GetWindowRect(), CRect(0, 0, 300, 24));

  // Scrolling by the wheel and to the end.
  QTest::mouseMove(window, QPoint(150, 120));
  QWheelEvent wheel(QPointF(150, 120), QPointF(150, 120), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(lv->GetWidget(), &wheel);
  EXPECT_EQ(lv->GetScrollPos(), 100);
  EXPECT_EQ(CellText(5, 0), L"5");
  EXPECT_EQ(CellText(4, 0), L"<not visible>");
  lv->SetScrollPos(1 << 30);
  EXPECT_EQ(lv->GetScrollPos(), kRows * 20 - 200);
  EXPECT_EQ(CellText(kRows - 1, 1), L"row 99999");
  EXPECT_LE(lv->GetPanelCount(), 11);  // panels are recycled, never one per row
}

TEST_F(ListViewTest, SelectsByClickAndKeysAndKeepsTheSelectionThroughSorts) {
  Click(QPoint(100, 24 + 20 * 2 + 10));  // the third row
  EXPECT_EQ(lv->GetSel(), 2);
  EXPECT_EQ(host.Count(EventLVSelChanging::EventID, L"lv_file"), 1);
  EXPECT_EQ(host.Count(EventLVSelChanged::EventID, L"lv_file"), 1);
  EXPECT_EQ(Render().pixel(250, 24 + 50), qRgb(0xCC, 0xE8, 0xFF));
  EXPECT_NE(Render().pixel(250, 24 + 30), qRgb(0xCC, 0xE8, 0xFF));

  QTest::keyClick(window, Qt::Key_Down);
  EXPECT_EQ(lv->GetSel(), 3);
  QTest::keyClick(window, Qt::Key_End);
  EXPECT_EQ(lv->GetSel(), kRows - 1);
  EXPECT_EQ(lv->GetScrollPos(), kRows * 20 - 200);
  QTest::keyClick(window, Qt::Key_Home);
  QTest::keyClick(window, Qt::Key_Down);
  QTest::keyClick(window, Qt::Key_Down);
  ASSERT_EQ(lv->GetSel(), 2);
  int selectedId = adapter->RowId(2);

  // A click on the value column sorts by value; the same row stays selected.
  Click(QPoint(250, 12));
  SHDITEM item;
  lv->GetHeaderCtrl()->GetItem(2, &item);
  EXPECT_EQ(item.stFlag, ST_UP);
  EXPECT_EQ(CellText(lv->GetScrollPos() / 20, 2).empty(), false);
  int sel = lv->GetSel();
  EXPECT_EQ(adapter->RowId(sel), selectedId);
  EXPECT_NE(sel, 2);
  EXPECT_TRUE(lv->GetItemPanel(sel) != nullptr);  // scrolled into view
  EXPECT_EQ(CellText(sel, 0), std::to_wstring(selectedId));
  EXPECT_LT(RowAdapter::ValueOf(adapter->RowId(0)), RowAdapter::ValueOf(adapter->RowId(1)));
  // Again: down.
  Click(QPoint(250, 12));
  lv->GetHeaderCtrl()->GetItem(2, &item);
  EXPECT_EQ(item.stFlag, ST_DOWN);
  EXPECT_GT(RowAdapter::ValueOf(adapter->RowId(0)), RowAdapter::ValueOf(adapter->RowId(1)));
  EXPECT_EQ(adapter->RowId(lv->GetSel()), selectedId);
  EXPECT_EQ(host.Count(EventHeaderClick::EventID, L"hdr"), 0);  // the list takes its header's clicks
}

TEST_F(ListViewTest, ResizingAHeaderItemMovesTheColumns) {
  QTest::mouseMove(window, QPoint(200, 12));
  QTest::mousePress(window, Qt::LeftButton, {}, QPoint(200, 12));
  QTest::mouseMove(window, QPoint(220, 12));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(220, 12));
  EXPECT_EQ(lv->GetHeaderCtrl()->GetItemWidth(1), 160);
  host.UpdateLayout();
  EXPECT_EQ(lv->GetItemPanel(0)->FindChildByName(L"col2")->GetWindowRect().left, 220);
  EXPECT_EQ(lv->GetSel(), -1);  // no click on the header sorts or selects
}

TEST_F(ListViewTest, SwappedHeaderItemsCarryTheirColumnsAndSorting) {
  lv->GetHeaderCtrl()->SetAttribute(L"itemSwapEnable", L"1");
  // Drag "name" (60-200) onto "value" (200-300).
  QTest::mouseMove(window, QPoint(100, 12));
  QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 12));
  QTest::mouseMove(window, QPoint(180, 12));
  QTest::mouseMove(window, QPoint(250, 12));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(250, 12));
  EXPECT_EQ(host.Count(EventHeaderItemSwap::EventID, L"hdr"), 1);
  SHDITEM item;
  lv->GetHeaderCtrl()->GetItem(1, &item);
  EXPECT_EQ(item.text, L"value");
  host.UpdateLayout();
  SItemPanel* row0 = lv->GetItemPanel(0);
  ASSERT_TRUE(row0);
  EXPECT_EQ(row0->FindChildByName(L"col2")->GetWindowRect(), CRect(60, 24, 160, 44));
  EXPECT_EQ(row0->FindChildByName(L"col1")->GetWindowRect(), CRect(160, 24, 300, 44));
  // A click on the moved "value" item sorts by the values.
  Click(QPoint(100, 12));
  EXPECT_LT(RowAdapter::ValueOf(adapter->RowId(0)), RowAdapter::ValueOf(adapter->RowId(1)));
  lv->GetHeaderCtrl()->GetItem(1, &item);
  EXPECT_EQ(item.stFlag, ST_UP);
}

}  // namespace
