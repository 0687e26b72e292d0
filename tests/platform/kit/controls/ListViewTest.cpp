#include <QApplication>
#include <QtTest/qtestspontaneevent.h>

#include "platform/kit/controls/basic/SScrollThumb.h"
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
  // The list's scroll thumbs: the vertical one first.
  std::vector<SWindow*> Thumbs() {
    std::vector<SWindow*> thumbs;
    for (int i = 0; i < lv->GetChildrenCount(); ++i)
      if (lv->GetChild(i)->IsClass(SScrollThumb::GetClassName())) thumbs.push_back(lv->GetChild(i));
    return thumbs;
  }
  void Drag(QPoint from, QPoint by) {
    QTest::mouseMove(window, from);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, from + by);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + by);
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

TEST_F(ListViewTest, RowsScrolledPartlyOutStartAboveTheList) {
  lv->SetScrollPos(10);
  host.UpdateLayout();
  ASSERT_TRUE(lv->GetItemPanel(0));
  EXPECT_EQ(lv->GetItemPanel(0)->GetWindowRect(), CRect(0, 14, 300, 34));
  EXPECT_EQ(lv->GetItemPanel(1)->GetWindowRect(), CRect(0, 34, 300, 54));
}

TEST_F(ListViewTest, ColumnsWiderThanTheListScrollSidewaysWithTheHeader) {
  lv->InsertColumn(3, L"extra", 100);  // 400 wide in a list of 300
  host.UpdateLayout();
  std::vector<SWindow*> thumbs = Thumbs();
  ASSERT_EQ(thumbs.size(), 2u);
  SWindow* hthumb = thumbs[1];
  ASSERT_TRUE(hthumb->IsVisible());
  // Along the bottom, short of the vertical thumb's corner: 294 × 300 / 400 long.
  CRect rc = hthumb->GetWindowRect();
  EXPECT_EQ(rc, CRect(0, 218, 220, 224));
  EXPECT_EQ(Render().pixel(100, 221), qRgb(0xC0, 0xC0, 0xC0));
  // The last row ends above the bottom thumb, where the vertical thumb ends too.
  lv->SetScrollPos(1 << 30);
  EXPECT_EQ(lv->GetScrollPos(), kRows * 20 - 194);
  EXPECT_EQ(thumbs[0]->GetWindowRect().bottom, 218);

  Drag(QPoint(100, 221), QPoint(200, 0));
  EXPECT_EQ(lv->GetHScrollPos(), 100);
  host.UpdateLayout();
  EXPECT_EQ(lv->GetHeaderCtrl()->GetWindowRect(), CRect(-100, 0, 300, 24));
  SItemPanel* last = lv->GetItemPanel(kRows - 1);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->FindChildByName(L"col1")->GetWindowRect().left, 60 - 100);
  EXPECT_EQ(last->FindChildByName(L"col2")->GetWindowRect().left, 200 - 100);
  // A click on the header hits the item under the pointer, scrolled: "value" now lies at 100-200.
  Click(QPoint(150, 12));
  SHDITEM item;
  lv->GetHeaderCtrl()->GetItem(2, &item);
  EXPECT_EQ(item.stFlag, ST_UP);

  // Narrower columns bring the position back inside.
  lv->DeleteColumn(3);
  EXPECT_EQ(lv->GetHScrollPos(), 0);
  EXPECT_FALSE(hthumb->IsVisible());
  lv->InsertColumn(3, L"extra", 100);
  lv->SetHScrollPos(50);
  lv->SetHScrollBarAllowed(false);
  EXPECT_EQ(lv->GetHScrollPos(), 0);
  EXPECT_FALSE(hthumb->IsVisible());
  lv->SetScrollPos(1 << 30);
  EXPECT_EQ(lv->GetScrollPos(), kRows * 20 - 200);
  lv->SetVScrollBarAllowed(false);
  EXPECT_FALSE(thumbs[0]->IsVisible());
}

TEST_F(ListViewTest, WheelOverARowScrollsTheList) {
  QPoint overCell(100, 24 + 30);
  SWindow* cell = lv->GetItemPanel(1)->FindChildByName(L"col1");
  ASSERT_EQ(host.GetNativeWidget()->childAt(overCell), cell->GetWidget());
  // From the window system, to the cell under the pointer, which takes no wheel.
  QWheelEvent wheel(QPointF(overCell), window->mapToGlobal(QPointF(overCell)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::sendEvent(window, &wheel);
  EXPECT_EQ(lv->GetScrollPos(), 100);
  // From code, to the cell.
  BOOL handled = FALSE;
  cell->SSendMessage(WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(-120)), MAKELPARAM(overCell.x(), overCell.y()), &handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(lv->GetScrollPos(), 200);
}

// Rows 20, 30 and 40 high in turn.
class TallRowAdapter : public RowAdapter {
 public:
  using RowAdapter::RowAdapter;
  static int Height(int position) { return 20 + position % 3 * 10; }
  CSize getViewDesiredSize(int position, SItemPanel*, const CRect& container) override {
    return CSize(container.Width(), Height(position));
  }
};

TEST_F(ControlsTest, RowsWithoutAHeightTakeTheirMeasuredOne) {
  Add(L"<mclistview name=\"lv_flex\" pos=\"0,0,@300,@224\" headerHeight=\"24\" dividerSize=\"2\">"
      L"  <header><items><item width=\"60\">#</item><item width=\"140\">name</item><item width=\"100\">value</item></items></header>"
      L"  <template defHeight=\"25\"><text name=\"col0\"/><text name=\"col1\"/><text name=\"col2\"/></template>"
      L"</mclistview>");
  auto* lv = Find<SMCListView>(L"lv_flex");
  ASSERT_TRUE(lv);
  EXPECT_EQ(lv->GetItemLocator(), nullptr);  // no one height for every row
  constexpr int kFlexRows = 1000;
  lv->SetAdapter(AdoptRef(new TallRowAdapter(kFlexRows)));
  host.UpdateLayout();
  // Rows 0-6 start above the list's bottom (tops 0, 22, 54, 96, 118, 150, 192).
  EXPECT_EQ(lv->GetVisibleRowCount(), 7);
  ASSERT_TRUE(lv->GetItemPanel(2) && lv->GetItemPanel(6));
  EXPECT_EQ(lv->GetItemPanel(2)->GetWindowRect(), CRect(0, 24 + 54, 300, 24 + 94));
  EXPECT_EQ(lv->GetItemPanel(6)->GetWindowRect(), CRect(0, 24 + 192, 300, 24 + 212));
  // The measured rows count at their height, the others at "defHeight".
  EXPECT_EQ(lv->GetTotalHeight(), 7 * 2 + 200 + (kFlexRows - 7) * 27 - 2);

  // At the end the measured last rows set the range: the last row ends at the list's bottom.
  lv->SetScrollPos(1 << 30);
  host.UpdateLayout();
  SItemPanel* last = lv->GetItemPanel(kFlexRows - 1);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->GetWindowRect().Height(), TallRowAdapter::Height(kFlexRows - 1));
  EXPECT_EQ(lv->GetScrollPos(), lv->GetTotalHeight() - 200);
  EXPECT_EQ(last->GetWindowRect().bottom, 224);

  // A row is made visible by its own height.
  lv->EnsureVisible(500);
  host.UpdateLayout();
  ASSERT_TRUE(lv->GetItemPanel(500));
  EXPECT_EQ(lv->GetItemPanel(500)->GetWindowRect().top, 24);
}

}  // namespace
