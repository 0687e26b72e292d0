#include "platform/kit/controls/basic/SScrollThumb.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/listview/STileView.h"
#include "platform/kit/window/SWindowWidget.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/platform/kit/controls/row_adapter.h"

using namespace SOUI;
using kit_test::ControlsTest;
using kit_test::RowAdapter;

namespace {

TEST_F(ControlsTest, TileViewLaysTilesInRowsAndSelects) {
  Add(L"<tileview name=\"tv_windows\" pos=\"0,0,@300,@200\" marginSize=\"10\">"
      L"  <template itemWidth=\"60\" itemHeight=\"50\"><text name=\"col2\"/><text name=\"col0\"/><text name=\"col1\"/></template>"
      L"</tileview>");
  auto* tv = Find<STileView>(L"tv_windows");
  ASSERT_TRUE(tv && tv->GetItemLocator());
  auto adapter = AdoptRef(new RowAdapter(100));
  tv->SetAdapter(adapter);
  host.UpdateLayout();
  EXPECT_EQ(tv->GetItemLocator()->GetCountInRow(), 4);
  // Rows at 10, 70, 130, 190: four rows of four tiles are (partly) on screen.
  EXPECT_EQ(tv->GetVisibleItemCount(), 16);
  SItemPanel* tile5 = tv->GetItemPanel(5);
  ASSERT_TRUE(tile5);
  EXPECT_EQ(tile5->GetWindowRect(), CRect(80, 70, 140, 120));
  EXPECT_EQ(tile5->FindChildByName(L"col1")->GetWindowText(), L"row 5");

  Click(QPoint(110, 95));
  EXPECT_EQ(tv->GetSel(), 5);
  EXPECT_EQ(host.Count(EventTVSelChanging::EventID, L"tv_windows"), 1);
  EXPECT_EQ(host.Count(EventTVSelChanged::EventID, L"tv_windows"), 1);
  QTest::keyClick(window, Qt::Key_Down);
  EXPECT_EQ(tv->GetSel(), 9);
  QTest::keyClick(window, Qt::Key_End);
  EXPECT_EQ(tv->GetSel(), 99);
  EXPECT_TRUE(tv->GetItemPanel(99) != nullptr);  // scrolled to the last row
  EXPECT_GT(tv->GetScrollPos(), 0);
  EXPECT_EQ(tv->GetItemPanel(99)->FindChildByName(L"col0")->GetWindowText(), L"99");

  // A handler may refuse a change.
  tv->subscribeEvent(EventTVSelChanging::EventID, [](EventArgs* e) {
    static_cast<EventTVSelChanging*>(e)->bCancel = true;
    return true;
  });
  QTest::keyClick(window, Qt::Key_Home);
  EXPECT_EQ(tv->GetSel(), 99);
}

TEST_F(ControlsTest, TileViewScrollsByItsThumbAndPlacesTilesPartlyOut) {
  Add(L"<tileview name=\"tv_windows\" pos=\"0,0,@300,@200\" marginSize=\"10\">"
      L"  <template itemWidth=\"60\" itemHeight=\"50\"><text name=\"col0\"/><text name=\"col1\"/><text name=\"col2\"/></template>"
      L"</tileview>");
  auto* tv = Find<STileView>(L"tv_windows");
  ASSERT_TRUE(tv);
  tv->SetAdapter(AdoptRef(new RowAdapter(100)));
  host.UpdateLayout();
  SWindow* thumb = nullptr;
  // The thumb is a part of the view, not a child: it is found through the view's widget.
  for (QObject* o : tv->GetWidget()->children())
    if (auto* w = dynamic_cast<SWindowWidget*>(o); w && w->Owner()->IsClass(SScrollThumb::GetClassName()))
      thumb = w->Owner();
  ASSERT_TRUE(thumb && thumb->IsVisible());
  // 25 rows of 60 under a margin of 10: 1510 high, 200 seen at a time.
  CRect rc = thumb->GetWindowRect();
  EXPECT_EQ(rc, CRect(294, 0, 300, 200 * 200 / 1510));
  EXPECT_EQ(Render().pixel(297, 5), qRgb(0xC0, 0xC0, 0xC0));

  tv->SetScrollPos(25);
  host.UpdateLayout();
  ASSERT_TRUE(tv->GetItemPanel(0));
  EXPECT_EQ(tv->GetItemPanel(0)->GetWindowRect(), CRect(10, -15, 70, 35));

  QPoint grab(297, thumb->GetWindowRect().top + 5);
  QTest::mouseMove(window, grab);
  QTest::mousePress(window, Qt::LeftButton, {}, grab);
  QTest::mouseMove(window, grab + QPoint(0, 300));
  QTest::mouseRelease(window, Qt::LeftButton, {}, grab + QPoint(0, 300));
  EXPECT_EQ(tv->GetScrollPos(), 1510 - 200);
  EXPECT_TRUE(tv->GetItemPanel(99) != nullptr);
  EXPECT_EQ(thumb->GetWindowRect().bottom, 200);
}

}  // namespace
