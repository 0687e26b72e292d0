// The UI definition's default attributes reach controls that a layout writes bare.
#include <gtest/gtest.h>

#include "tests/platform/kit/controls/controls_fixture.h"
#include "uikit/controls/combobox/SComboBoxEx.h"
#include "uikit/controls/listbox/SListBoxEx.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

using namespace SOUI;

namespace {

class ObjectDefaultsTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterListBoxEx(kit_test::App());
    RegisterComboBoxEx(kit_test::App());
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
  }
  void TearDown() override { TearDownUiResources(std::move(setup_)); }
  std::unique_ptr<UiResourceSetup> setup_;
};

TEST_F(ObjectDefaultsTest, ABareComboDropsItsListFivePixelsBelowItsBox) {
  Add(L"<comboboxEx name=\"cbb\" pos=\"10,10,@150,@30\"><items><item text=\"a\"/></items></comboboxEx>");
  auto* cbb = Find<SComboBoxEx>(L"cbb");
  ASSERT_NE(cbb, nullptr);
  const QPoint comboTopLeft = host.GetNativeWidget()->mapToGlobal(QPoint(10, 10));
  Click(Centre(cbb));
  ASSERT_TRUE(cbb->IsDropdown());
  QWidget* popup = cbb->GetDropDownWnd()->GetNativeWidget();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->windowHandle()));
  // The list takes the UI definition's defaults, its frame's margins among them; they lie outside
  // its items, so the popup starts that far left of the combo.
  const int marginLeft = cbb->GetListBox()->GetStyle().GetMargin(100).left;
  EXPECT_EQ(marginLeft, 2);
  EXPECT_EQ(popup->pos(), comboTopLeft + QPoint(-marginLeft, 30 + 5));
  cbb->CloseUp();
}

TEST_F(ObjectDefaultsTest, ABareComboSlidesOpenIn200MsAndItsOwnAttributeWins) {
  Add(L"<comboboxEx name=\"bare\" pos=\"10,10,@150,@30\"/>"
      L"<comboboxEx name=\"instant\" pos=\"10,50,@150,@30\" animateTime=\"0\"/>");
  auto* bare = Find<SComboBoxEx>(L"bare");
  auto* instant = Find<SComboBoxEx>(L"instant");
  ASSERT_NE(bare, nullptr);
  ASSERT_NE(instant, nullptr);
  EXPECT_EQ(bare->GetAnimateTime(), 200);
  EXPECT_EQ(instant->GetAnimateTime(), 0);
}

TEST_F(ObjectDefaultsTest, ABareListBoxPaintsItsGreyWithRoundCorners) {
  Add(L"<listboxEx name=\"lb\" pos=\"20,60,@100,@80\"/>");
  ASSERT_NE(Find<SListBoxEx>(L"lb"), nullptr);
  const QImage image = Render();
  EXPECT_EQ(image.pixel(70, 100), qRgb(0xF5, 0xF5, 0xF6));
  EXPECT_EQ(image.pixel(20, 60), qRgb(0xFF, 0xFF, 0xFF)) << "the corner shows the white root behind it";
}

}  // namespace
