// Drags with the mouse through the host window, as a user does.
#include <QWidget>

#include "tests/uikit/controls/selectrect/select_rect_fixture.h"

using namespace SOUI;

namespace {

class SelectRectDragTest : public selrect_test::SelectRectTest {
 protected:
  void Press(QPoint pt) {
    QTest::mouseMove(window, pt);
    QTest::mousePress(window, Qt::LeftButton, {}, pt);
  }
  void MoveTo(QPoint pt) { QTest::mouseMove(window, pt); }
  void Release(QPoint pt) { QTest::mouseRelease(window, Qt::LeftButton, {}, pt); }
};

TEST_F(SelectRectDragTest, AMovedSelectionCrossesAreasAndLandsInTheOneUnderThePointer) {
  sel->areas = {{1, {0, 0, 160, 240}}, {2, {160, 0, 320, 240}}};
  sel->currentAreaKey = 1;
  sel->SetSelSize(nullptr, 60, 40);
  EXPECT_RECT(sel->GetSelRect(), CRect(50, 100, 110, 140));

  Press({80, 120});
  EXPECT_TRUE(sel->IsDragging());
  EXPECT_EQ(SWindow::GetCapture(), sel);
  EXPECT_EQ(Cursor(), Qt::SizeAllCursor);
  MoveTo({200, 120});
  EXPECT_RECT(sel->GetSelRect(), CRect(170, 100, 230, 140));  // free while moving
  MoveTo({300, 125});
  EXPECT_RECT(sel->GetSelRect(), CRect(270, 105, 330, 145));
  Release({300, 125});

  EXPECT_EQ(sel->currentAreaKey, 2);
  EXPECT_RECT(sel->GetSelRect(), CRect(260, 105, 320, 145));
  EXPECT_EQ(reported, (std::vector<CRect>{{50, 100, 110, 140}, {170, 100, 230, 140}, {270, 105, 330, 145},
                                          {260, 105, 320, 145}}));
  EXPECT_EQ(host.Count(SEvtSelectRectagle::EventID, L"sel"), 4);  // raised to the host as well
  EXPECT_FALSE(sel->IsDragging());
  EXPECT_EQ(SWindow::GetCapture(), nullptr);
  EXPECT_EQ(Cursor(), Qt::ArrowCursor);
}

TEST_F(SelectRectDragTest, AnEdgeDraggedPastItsOppositeOrOutOfTheAreaStaysSound) {
  sel->areas = {{0, {20, 0, 300, 240}}};
  sel->SetSelSize(nullptr, 60, 40);  // (130, 100, 190, 140)
  MoveTo({131, 121});
  EXPECT_EQ(Cursor(), Qt::SizeHorCursor);  // hovering the left handle
  Press({131, 121});
  EXPECT_RECT(sel->GetSelRect(), CRect(131, 100, 190, 140));  // the edge jumps to the pointer
  MoveTo({250, 121});
  EXPECT_RECT(sel->GetSelRect(), CRect(180, 100, 190, 140));  // 10 px ending at the old right edge
  MoveTo({5, 121});
  EXPECT_RECT(sel->GetSelRect(), CRect(20, 100, 190, 140));  // stopped at the area's border
  Release({5, 121});
  EXPECT_RECT(reported.back(), CRect(20, 100, 190, 140));
  EXPECT_EQ(reported.size(), 3u);
}

TEST_F(SelectRectDragTest, ACornerDraggedWithKeepRatioKeepsItInsideTheArea) {
  sel->areas = {{0, {0, 0, 320, 240}}};
  sel->SetKeepRatio(true, CRect(0, 0, 16, 9));
  sel->SetSelSize(nullptr, 64, 36);  // (128, 102, 192, 138)
  Press({192, 138});
  MoveTo({240, 200});
  EXPECT_RECT(sel->GetSelRect(), CRect(128, 102, 240, 165));  // 112 wide, 63 high
  MoveTo({400, 300});
  EXPECT_RECT(sel->GetSelRect(), CRect(128, 102, 320, 210));  // the widest 16:9 left in the area
  Release({400, 300});
}

}  // namespace
