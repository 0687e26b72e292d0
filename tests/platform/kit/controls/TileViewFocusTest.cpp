#include "platform/kit/controls/listview/STileView.h"
#include "tests/platform/kit/controls/tile_fields_fixture.h"

using namespace SOUI;

namespace {

// A tile view that counts its focus gains and losses.
class SFocusCountingTileView : public STileView {
  SOUI_CLASS_NAME_EX(SFocusCountingTileView, STileView, L"focuscountingtileview", Window)
 public:
  int gains = 0;
  int losses = 0;

 protected:
  void OnSetFocus() override {
    ++gains;
    STileView::OnSetFocus();
  }
  void OnKillFocus() override {
    ++losses;
    STileView::OnKillFocus();
  }
};

class TileViewFocusTest : public kit_test::TileFieldsTest<SFocusCountingTileView> {
 protected:
  void SetUp() override {
    TileFieldsTest::SetUp();
    kit_test::App()->TplRegisterFactory<SFocusCountingTileView>();
    Build(L"focuscountingtileview");
  }
};

TEST_F(TileViewFocusTest, TheViewsFocusTakesInTheControlsOfItsTiles) {
  tv->SetFocus();
  EXPECT_EQ(tv->gains, 1);
  Field(2)->SetFocus();
  Click(Centre(Field(5)));
  Click(QPoint(5, 5));  // between the tiles
  EXPECT_TRUE(tv->IsFocused());
  EXPECT_EQ(tv->gains, 1);
  EXPECT_EQ(tv->losses, 0);

  Field(3)->SetFocus();
  Click(Centre(button));
  EXPECT_EQ(tv->losses, 1);
  Click(Centre(Field(4)));  // straight into a tile from elsewhere
  EXPECT_EQ(tv->gains, 2);
  EXPECT_TRUE(Field(4)->IsFocused());
}

TEST_F(TileViewFocusTest, ATileLeavingTheScreenGivesItsFocusToTheView) {
  Click(Centre(Field(1)));
  ASSERT_TRUE(Field(1)->IsFocused());
  tv->SetScrollPos(400);
  ASSERT_EQ(tv->GetItemPanel(1), nullptr);
  EXPECT_TRUE(tv->IsFocused());
  EXPECT_EQ(tv->losses, 0);
}

}  // namespace
