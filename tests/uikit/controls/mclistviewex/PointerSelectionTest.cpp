#include <QTest>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "tests/support/qt_eventually.h"
#include "tests/uikit/controls/mclistviewex/mclistviewex_fixture.h"

using namespace SOUI;
using mclistviewex_test::MCListViewExTest;

namespace {

// A list whose clock the test moves by hand.
class ClockedList : public SMCListViewEx {
  SOUI_CLASS_NAME_EX(ClockedList, SMCListViewEx, L"clockedlist", Window)
 public:
  static inline int64_t now = 1000;

 protected:
  int64_t NowMs() const override { return now; }
};

class PointerSelectionTest : public MCListViewExTest {
 protected:
  void SetUp() override {
    MCListViewExTest::SetUp();
    kit_test::App()->TplRegisterFactory<ClockedList>();
  }
  // The middle of a row, at a fraction of its height from the top.
  static QPoint RowPoint(int row, double down = 0.5) { return QPoint(150, 24 + row * 20 + static_cast<int>(20 * down)); }
  void Press(QPoint pt, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseMove(window, pt);
    QTest::mousePress(window, Qt::LeftButton, mods, pt);
  }
  void MoveTo(QPoint pt) { QTest::mouseMove(window, pt); }
  void Release(QPoint pt, Qt::KeyboardModifiers mods = {}) { QTest::mouseRelease(window, Qt::LeftButton, mods, pt); }
  void ClickRow(int row, Qt::KeyboardModifiers mods = {}) {
    Press(RowPoint(row), mods);
    Release(RowPoint(row), mods);
  }
  std::vector<int> SelectedRows(SMCListViewEx* lv) const {
    std::vector<int> rows;
    for (int row = 0; row < adapter->getCount(); ++row)
      if (adapter->IsSelected(row)) rows.push_back(row);
    (void)lv;
    return rows;
  }
};

TEST_F(PointerSelectionTest, ABandFromBelowTheRowsSelectsUpToTheRowCrossed) {
  SMCListViewEx* lv = Make(8);  // rows end at 184, the list at 224
  ASSERT_NE(lv, nullptr);
  Press(QPoint(150, 210));
  EXPECT_TRUE(lv->IsBanding());
  EXPECT_EQ(adapter->GetSelection(), SelectionList{-1});
  MoveTo(RowPoint(3));
  EXPECT_EQ(SelectedRows(lv), (std::vector<int>{3, 4, 5, 6, 7}));
  EXPECT_TRUE(Checked(lv, 3));
  EXPECT_FALSE(Checked(lv, 2));
  EXPECT_EQ(lv->GetBandRect(), CRect(150, RowPoint(3).y(), 150, 210));
  Release(RowPoint(3));
  EXPECT_FALSE(lv->IsBanding());
  EXPECT_EQ(SelectedRows(lv), (std::vector<int>{3, 4, 5, 6, 7}));
}

TEST_F(PointerSelectionTest, ShiftExtendsAndCtrlTogglesWithoutReachingTheRow) {
  SMCListViewEx* lv = Make(20, L"canSwapItem=\"0\"");
  ASSERT_NE(lv, nullptr);
  ClickRow(2);
  EXPECT_EQ(lv->GetSel(), 2);
  EXPECT_EQ(adapter->GetSelection(), SelectionList{2});
  events.clear();
  ClickRow(5, Qt::ShiftModifier);
  EXPECT_EQ(SelectedRows(lv), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_TRUE(Checked(lv, 4));
  ClickRow(3, Qt::ControlModifier);
  EXPECT_EQ(SelectedRows(lv), (std::vector<int>{2, 4, 5}));
  EXPECT_FALSE(Checked(lv, 3));  // at once, by the gesture itself
  EXPECT_EQ(lv->GetSel(), 2);    // the gestures leave the current row alone
  EXPECT_TRUE(events.empty());
  // Both keys: no gesture of the list; the row's panel has the press and makes the row current.
  ClickRow(7, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(lv->GetSel(), 7);
  EXPECT_EQ(adapter->GetSelection(), SelectionList{7});
}

TEST_F(PointerSelectionTest, APlainPressOnARowWithoutSwappingStartsOverFromIt) {
  SMCListViewEx* lv = Make(20, L"canSwapItem=\"0\"");
  ASSERT_NE(lv, nullptr);
  ClickRow(1);
  ClickRow(3, Qt::ShiftModifier);
  events.clear();
  ClickRow(2);  // selected, but rows cannot be dragged
  EXPECT_EQ(events, (std::vector<std::wstring>{L"changing 1>-1", L"changed 1>-1", L"changing -1>2", L"changed -1>2"}));
  EXPECT_EQ(adapter->GetSelection(), SelectionList{2});
  EXPECT_FALSE(lv->IsBanding());
}

TEST_F(PointerSelectionTest, APressOutsideTheRowsClearsTheSelection) {
  SMCListViewEx* lv = Make(5);
  ASSERT_NE(lv, nullptr);
  ClickRow(1);
  events.clear();
  Press(QPoint(150, 200), Qt::ShiftModifier);  // Shift on empty space changes nothing
  Release(QPoint(150, 200), Qt::ShiftModifier);
  EXPECT_EQ(lv->GetSel(), 1);
  Press(QPoint(150, 200));
  Release(QPoint(150, 200));
  EXPECT_EQ(lv->GetSel(), -1);
  EXPECT_EQ(adapter->GetSelection(), SelectionList{-1});
  EXPECT_FALSE(Checked(lv, 1));
}

TEST_F(PointerSelectionTest, ABandHeldBelowTheListScrollsUntilReleased) {
  SMCListViewEx* lv = Make(60);
  ASSERT_NE(lv, nullptr);
  Press(RowPoint(1));
  MoveTo(QPoint(150, 232));  // below the list, inside the window
  ASSERT_EVENTUALLY(lv->GetScrollPos() >= 100);
  Release(QPoint(150, 232));
  int stopped = lv->GetScrollPos();
  QTest::qWait(100);
  EXPECT_EQ(lv->GetScrollPos(), stopped);
  // The run reaches from the pressed row to the last row on screen.
  std::vector<int> rows = SelectedRows(lv);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), 1);
  EXPECT_GE(rows.back(), stopped / 20 + 9);
}

TEST_F(PointerSelectionTest, SelectedRowsHeldAMomentAreDroppedBesideTheRowUnderThePointer) {
  Make(20, {}, L"clockedlist");
  auto* lv = Find<ClockedList>(L"lv");
  ASSERT_NE(lv, nullptr);
  ClickRow(1);
  ClickRow(2, Qt::ShiftModifier);
  ASSERT_EQ(SelectedRows(lv), (std::vector<int>{1, 2}));

  // Released at once: no drag, and the row still had the press.
  Press(RowPoint(1));
  MoveTo(RowPoint(5, 0.75));
  EXPECT_FALSE(lv->IsDraggingRows());
  Release(RowPoint(5, 0.75));
  EXPECT_TRUE(adapter->drops.empty());
  EXPECT_EQ(SelectedRows(lv), (std::vector<int>{1, 2}));

  Press(RowPoint(1));
  ClockedList::now += 101;
  MoveTo(RowPoint(5, 0.75));  // the lower half of row 5
  EXPECT_TRUE(lv->IsDraggingRows());
  EXPECT_FALSE(lv->IsBanding());
  Release(RowPoint(5, 0.75));
  EXPECT_EQ(adapter->drops, std::vector<int>{6});
  EXPECT_FALSE(lv->IsDraggingRows());

  Press(RowPoint(1));
  ClockedList::now += 101;
  MoveTo(RowPoint(4, 0.25));  // the upper half: before the row
  Release(RowPoint(4, 0.25));
  EXPECT_EQ(adapter->drops, (std::vector<int>{6, 4}));
}

TEST_F(PointerSelectionTest, LosingTheFocusEndsTheBand) {
  SMCListViewEx* lv = Make(20);
  ASSERT_NE(lv, nullptr);
  Press(RowPoint(2));
  MoveTo(RowPoint(4));
  ASSERT_TRUE(lv->IsBanding());
  lv->SSendMessage(WM_KILLFOCUS);
  EXPECT_FALSE(lv->IsBanding());
  Release(RowPoint(4));
  EXPECT_EQ(SelectedRows(lv), (std::vector<int>{2, 3, 4}));
}

TEST_F(PointerSelectionTest, TheBandIsDrawnInItsColourWithinTheRows) {
  SMCListViewEx* lv = Make(20, L"colorDropBk=\"#0000FFFF\" dropBkAlpha=\"255\"");
  ASSERT_NE(lv, nullptr);
  Press(QPoint(50, RowPoint(2).y()));
  MoveTo(QPoint(120, RowPoint(6).y()));
  QImage image = Render();
  EXPECT_EQ(image.pixelColor(80, RowPoint(4).y()), QColor(Qt::blue));
  EXPECT_NE(image.pixelColor(140, RowPoint(4).y()), QColor(Qt::blue));
  Release(QPoint(120, RowPoint(6).y()));
  EXPECT_NE(Render().pixelColor(80, RowPoint(4).y()), QColor(Qt::blue));
}

}  // namespace
