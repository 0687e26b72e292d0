#include <functional>

#include "tests/platform/kit/controls/tile_fields_fixture.h"
#include "uikit/controls/tileview/STileViewEx.h"

using namespace SOUI;

namespace {

struct FocusOutCounter : QObject {
  explicit FocusOutCounter(SWindow* window) : widget(window->GetWidget()) { widget->installEventFilter(this); }
  ~FocusOutCounter() override { widget->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    count += e->type() == QEvent::FocusOut;
    return false;
  }
  QWidget* widget;
  int count = 0;
};

class TileViewExFocusTest : public kit_test::TileFieldsTest<STileViewEx> {
 protected:
  void SetUp() override {
    TileFieldsTest::SetUp();
    RegisterTileViewEx(kit_test::App());
    Build(L"tileviewex");
  }
  // The text field of a tile on screen that has the focus (-1 none).
  int FocusedField() {
    for (int index = 0; index < 40; ++index)
      if (tv->GetItemPanel(index) && Field(index)->IsFocused()) return index;
    return -1;
  }
  QPoint OffField(int index) {
    CRect rc = tv->GetItemPanel(index)->GetWindowRect();
    return QPoint(rc.left + 2, rc.top + 2);
  }
  void ClickView() { Click(QPoint(5, 5)); }  // the gap left of the first tile
};

TEST_F(TileViewExFocusTest, AClickedFieldKeepsTheFocusAndGetsItBackWhenTheViewDoes) {
  // The press gives the field the focus and selects its tile without taking the focus away in
  // between (a field whose editing follows the focus would end and start again).
  Focus(tv);
  FocusOutCounter focusOuts(Field(2));
  Click(Centre(Field(2)));
  EXPECT_EQ(tv->GetSelectedItems(), (std::vector<int>{2}));
  EXPECT_EQ(FocusedField(), 2);
  EXPECT_EQ(focusOuts.count, 0);

  Click(Centre(button));
  ASSERT_TRUE(button->IsFocused());
  tv->onDataSetChanged();
  tv->SetScrollPos(20);  // tile 2 stays on screen
  ClickView();
  EXPECT_EQ(FocusedField(), 2);

  // Focus moved by the keyboard and by code returns the same way.
  Focus(button);
  QTest::keyClick(window, Qt::Key_Tab);
  EXPECT_EQ(FocusedField(), 2);
  Focus(button);
  tv->SetFocus();
  EXPECT_EQ(FocusedField(), 2);

  // Focus that goes straight to a field of another tile stays there.
  Focus(button);
  Field(5)->SetFocus();
  EXPECT_EQ(FocusedField(), 5);
}

TEST_F(TileViewExFocusTest, TheFieldOfTheCurrentTileWinsAmongSelectedOnes) {
  Click(Centre(Field(1)));
  QTest::keyPress(window, Qt::Key_Control);
  Click(Centre(Field(3)), Qt::ControlModifier);
  Click(Centre(Field(6)), Qt::ControlModifier);
  QTest::keyRelease(window, Qt::Key_Control);
  ASSERT_EQ(tv->GetSelectedItems(), (std::vector<int>{1, 3, 6}));
  ASSERT_EQ(tv->GetSel(), 6);
  Click(Centre(Field(3)));  // already selected: a plain click keeps it alone and makes it current
  Focus(button);
  ClickView();
  EXPECT_EQ(FocusedField(), 3);
}

TEST_F(TileViewExFocusTest, FocusMovingBetweenTheViewAndItsTilesIsNoFocusChangeOfTheView) {
  Click(Centre(Field(1)));
  QTest::keyPress(window, Qt::Key_Control);
  Click(Centre(Field(3)), Qt::ControlModifier);
  QTest::keyRelease(window, Qt::Key_Control);
  Focus(button);
  ClickView();
  ASSERT_EQ(FocusedField(), 3);
  // Tile 3 leaves the set: its field gives the focus to the view, and the view, which had it all
  // along, does not pass it on to the field tile 1 remembers.
  QTest::keyPress(window, Qt::Key_Control);
  Click(OffField(3), Qt::ControlModifier);
  QTest::keyRelease(window, Qt::Key_Control);
  EXPECT_EQ(tv->GetSelectedItems(), (std::vector<int>{1}));
  EXPECT_EQ(FocusedField(), -1);
  EXPECT_TRUE(tv->IsFocused());
}

TEST_F(TileViewExFocusTest, ADeselectedTileLosesTheFocusInsideIt) {
  struct Case {
    const char* how;
    std::function<void()> deselect;
  };
  const Case cases[] = {
      {"plain click on another tile", [&] { Click(OffField(5)); }},
      {"Ctrl click on the tile",
       [&] {
         QTest::keyPress(window, Qt::Key_Control);
         Click(OffField(1), Qt::ControlModifier);
         QTest::keyRelease(window, Qt::Key_Control);
       }},
      {"selection moved by code", [&] { tv->SetSel(7, TRUE); }},
      {"every selection cleared", [&] { tv->ClearAllSel(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    tv->ClearAllSel();
    Click(Centre(Field(1)));
    ASSERT_EQ(FocusedField(), 1);
    c.deselect();
    EXPECT_EQ(FocusedField(), -1);
    EXPECT_TRUE(tv->IsFocused());  // the focus stays with the view
    // Selected again, the tile does not take the focus back into its field.
    tv->SelectItem(1, true, FALSE);
    Focus(button);
    ClickView();
    EXPECT_EQ(FocusedField(), -1);
  }
}

TEST_F(TileViewExFocusTest, ATileScrolledAwayGivesTheFocusToTheViewNotToAnotherTile) {
  Click(Centre(Field(0)));
  ASSERT_EQ(FocusedField(), 0);
  SItemPanel* panel = tv->GetItemPanel(0);
  tv->SetScrollPos(400);
  ASSERT_EQ(tv->GetItemPanel(0), nullptr);
  EXPECT_EQ(FocusedField(), -1);
  EXPECT_TRUE(tv->IsFocused());
  if (panel->IsVisible()) {
    EXPECT_FALSE(panel->IsChecked()) << "its panel, refilled for item " << panel->GetItemIndex();
  }

  // Back on screen, possibly in another panel, tile 0 is still selected but has no field to
  // give the focus to: the one it had belonged to the panel that now shows another item.
  tv->SetScrollPos(0);
  EXPECT_EQ(tv->GetSelectedItems(), (std::vector<int>{0}));
  Focus(button);
  ClickView();
  EXPECT_EQ(FocusedField(), -1);
  EXPECT_TRUE(tv->IsFocused());
}

TEST_F(TileViewExFocusTest, ATileScrolledAwayIsNoLongerHovered) {
  SItemPanel* panel = tv->GetItemPanel(0);
  QTest::mouseMove(window, Centre(button));  // the first move only brings the pointer into the window
  QTest::mouseMove(window, Centre(panel));
  ASSERT_TRUE(panel->GetState() & WndState_Hover);
  tv->SetScrollPos(400);
  ASSERT_NE(tv->GetItemPanel(0), panel);
  EXPECT_FALSE(panel->GetState() & WndState_Hover);
  EXPECT_FALSE(panel->FindChildByName(L"ed")->GetState() & WndState_Hover);
  for (int index = 0; index < 40; ++index) {
    if (SItemPanel* shown = tv->GetItemPanel(index)) {
      EXPECT_FALSE(shown->GetState() & WndState_Hover) << index;
    }
  }
}

}  // namespace
