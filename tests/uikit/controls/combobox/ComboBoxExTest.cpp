#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "uikit/controls/combobox/SComboBoxEx.h"
#include "uikit/controls/combobox/SDropDownWndEx_ComboBox.h"
#include "uikit/controls/listbox/SListBoxEx.h"
#include "uikit/host/SMgrTooltip.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;

namespace {

class ComboBoxExTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterListBoxEx(kit_test::App());
    RegisterComboBoxEx(kit_test::App());
  }
  // A combo named `name` at (10, y), 150 × 30, with three items of 24 pixels.
  SComboBoxEx* MakeCombo(const std::wstring& name, int y, const std::wstring& attrs,
                         const std::wstring& listStyle = L"itemHeight=\"24\"") {
    Add(L"<comboboxEx name=\"" + name + L"\" pos=\"10," + std::to_wstring(y) + L",@150,@30\" " + attrs + L">"
        L"  <listStyle " + listStyle + L"/>"
        L"  <items><item text=\"全屏\" data=\"2\"/><item text=\"区域\" data=\"3\" icon=\"2\"/><item text=\"摄像头\" data=\"4\"/></items>"
        L"</comboboxEx>");
    return Find<SComboBoxEx>(name);
  }
  // Opens the list with a click and waits until it is on the screen.
  QWidget* Open(SComboBoxEx* cbb) {
    Click(Centre(cbb));
    if (!cbb->IsDropdown()) return nullptr;
    QWidget* popup = cbb->GetDropDownWnd()->GetNativeWidget();
    return QTest::qWaitForWindowExposed(popup->windowHandle()) ? popup : nullptr;
  }
  // The size the list opens at (empty when it does not open).
  QSize DropDownSize(SComboBoxEx* cbb) {
    QWidget* popup = Open(cbb);
    QSize size = popup ? popup->size() : QSize();
    cbb->CloseUp();
    return size;
  }
  void ClickRow(QWidget* popup, int row) {
    QPoint pt(40, row * 24 + 12);
    QTest::mouseMove(popup->windowHandle(), pt);
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, pt);
  }
  std::vector<int> FiredIds() const {
    std::vector<int> ids;
    for (const auto& f : host.fired) ids.push_back(f.id);
    return ids;
  }
  static void Wheel(SWindow* w, int delta) {
    QPointF pt(20, 15);
    QWheelEvent wheel(pt, w->GetWidget()->mapToGlobal(pt), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->GetWidget(), &wheel);
  }
};

TEST_F(ComboBoxExTest, PickingAnItemRaisesTheKitEventThenTheChangingEventAndTheChosenOneAgainOnlyTheLatter) {
  SComboBoxEx* cbb = MakeCombo(L"cbb_mode", 10, L"curSel=\"0\"");
  ASSERT_TRUE(cbb && cbb->GetListBox());
  EXPECT_EQ(FiredIds(), (std::vector<int>{EventCBSelChange::EventID}));  // the first selection, once
  EXPECT_EQ(cbb->GetLBText(cbb->GetCurSel()), L"全屏");
  host.fired.clear();

  QWidget* popup = Open(cbb);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->height(), 72);  // three rows: the drop height fits the items
  ClickRow(popup, 1);
  EXPECT_FALSE(cbb->IsDropdown());
  EXPECT_EQ(cbb->GetCurSel(), 1);
  EXPECT_EQ(cbb->GetItemData(1), 3);
  ASSERT_EQ(FiredIds(), (std::vector<int>{EventCBSelChange::EventID, EventCBSelChanging::EventID}));
  EXPECT_EQ(host.fired[1].name, L"on_combobox_sel_changing");
  EXPECT_EQ(host.fired[1].from, L"cbb_mode");

  // The keyboard in the open list: the same two events, the changing one with both selections.
  int oldSel = -2, newSel = -2;
  cbb->subscribeEvent(EventCBSelChanging::EventID, [&](EventArgs* e) {
    oldSel = static_cast<EventCBSelChanging*>(e)->nOldSel;
    newSel = static_cast<EventCBSelChanging*>(e)->nNewSel;
    return false;
  });
  host.fired.clear();
  Focus(cbb);
  QTest::keyClick(window, Qt::Key_F4);
  ASSERT_TRUE(cbb->IsDropdown());
  QWidget* popup2 = cbb->GetDropDownWnd()->GetNativeWidget();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popup2->windowHandle()));
  ASSERT_EVENTUALLY(cbb->GetListBox()->IsFocused());
  QTest::keyClick(popup2->windowHandle(), Qt::Key_Down);
  QTest::keyClick(popup2->windowHandle(), Qt::Key_Return);
  EXPECT_FALSE(cbb->IsDropdown());
  EXPECT_EQ(cbb->GetCurSel(), 2);
  EXPECT_EQ(oldSel, 1);
  EXPECT_EQ(newSel, 2);
  EXPECT_EQ(FiredIds(), (std::vector<int>{EventCBSelChange::EventID, EventCBSelChanging::EventID}));

  // The chosen item clicked again: nothing changed, so only the changing event, both selections equal.
  host.fired.clear();
  QWidget* popup3 = Open(cbb);
  ASSERT_TRUE(popup3);
  ClickRow(popup3, 2);
  EXPECT_FALSE(cbb->IsDropdown());
  EXPECT_EQ(cbb->GetCurSel(), 2);
  EXPECT_EQ(FiredIds(), (std::vector<int>{EventCBSelChanging::EventID}));
  EXPECT_EQ(oldSel, 2);
  EXPECT_EQ(newSel, 2);
}

TEST_F(ComboBoxExTest, TheDropDownCarriesTheProgramsTooltipUnlessTurnedOff) {
  SComboBoxEx* own = MakeCombo(L"cbb_own", 10, L"");
  SComboBoxEx* kit = MakeCombo(L"cbb_kit", 50, L"cusToolTip=\"0\"");
  ASSERT_TRUE(own && kit);
  ASSERT_TRUE(Open(own));
  EXPECT_TRUE(dynamic_cast<SDropDownWndEx_ComboBox*>(own->GetDropDownWnd()));
  EXPECT_TRUE(dynamic_cast<SMgrTooltip*>(own->GetDropDownWnd()->GetToolTip()));
  own->CloseUp();
  ASSERT_TRUE(Open(kit));
  EXPECT_FALSE(dynamic_cast<SDropDownWndEx_ComboBox*>(kit->GetDropDownWnd()));
  EXPECT_FALSE(dynamic_cast<SMgrTooltip*>(kit->GetDropDownWnd()->GetToolTip()));
  kit->CloseUp();
}

TEST_F(ComboBoxExTest, DropDownFitsTheLongestItemOrTheMinimumWidth) {
  Add(L"<comboboxEx name=\"cbb_fit\" pos=\"10,10,@60,@30\" dropDwonWrapContent=\"1\">"
      L"  <items><item text=\"a\"/><item text=\"a much longer item text\"/></items></comboboxEx>"
      L"<comboboxEx name=\"cbb_min\" pos=\"10,50,@60,@30\" dropDwonMinWidth=\"200\">"
      L"  <items><item text=\"a\"/></items></comboboxEx>");
  auto* fit = Find<SComboBoxEx>(L"cbb_fit");
  auto* min = Find<SComboBoxEx>(L"cbb_min");
  ASSERT_TRUE(fit && min);
  EXPECT_GE(DropDownSize(fit).width(), fit->GetListBox()->GetDesiredSize(-1, -1).cx);
  EXPECT_GT(DropDownSize(fit).width(), 60);
  EXPECT_EQ(DropDownSize(min).width(), 200);
}

TEST_F(ComboBoxExTest, OffsetsMoveTheDropDownAwayFromTheCombo) {
  SComboBoxEx* cbb = MakeCombo(L"cbb_off", 10, L"dropDwonOffsetX=\"7\" dropDwonOffsetY=\"5\"");
  ASSERT_TRUE(cbb);
  QPoint comboTopLeft = host.GetNativeWidget()->mapToGlobal(QPoint(10, 10));
  QWidget* popup = Open(cbb);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->pos(), comboTopLeft + QPoint(7, 30 + 5));  // below the combo, further down
  cbb->CloseUp();

  // Near the bottom of the screen the list opens upwards, and the offset moves it further up.
  QRect screen = host.GetNativeWidget()->screen()->geometry();
  host.MoveWindow(screen.left(), screen.bottom() - 60, 320, 240);
  ASSERT_EVENTUALLY((host.GetNativeWidget()->y()) == (screen.bottom() - 60));
  comboTopLeft = host.GetNativeWidget()->mapToGlobal(QPoint(10, 10));
  popup = Open(cbb);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->geometry().bottom() + 1, comboTopLeft.y() - 5);
  EXPECT_EQ(popup->x(), comboTopLeft.x() + 7);
  cbb->CloseUp();
}

TEST_F(ComboBoxExTest, DropHeightCountsTheListMargins) {
  Add(L"<comboboxEx name=\"cbb_h\" pos=\"10,10,@150,@30\"><listStyle itemHeight=\"30\" margin=\"0,2,0,2\"/>"
      L"<items><item text=\"1\"/><item text=\"2\"/><item text=\"3\"/><item text=\"4\"/><item text=\"5\"/></items>"
      L"</comboboxEx>");
  auto* cbb = Find<SComboBoxEx>(L"cbb_h");
  ASSERT_TRUE(cbb);
  EXPECT_EQ(DropDownSize(cbb).height(), 154);
  ASSERT_TRUE(SUCCEEDED(cbb->SetAttribute(L"dropHeight", L"100")));
  EXPECT_EQ(DropDownSize(cbb).height(), 100);
}

TEST_F(ComboBoxExTest, WheelChangesTheSelectionOnlyWithCanWheel) {
  SComboBoxEx* still = MakeCombo(L"cbb_still", 10, L"curSel=\"1\"");
  SComboBoxEx* wheel = MakeCombo(L"cbb_wheel", 50, L"curSel=\"1\" canWheel=\"1\"");
  ASSERT_TRUE(still && wheel);
  host.fired.clear();
  Wheel(still, -120);
  EXPECT_EQ(still->GetCurSel(), 1);
  EXPECT_TRUE(host.fired.empty());
  Wheel(wheel, -120);
  EXPECT_EQ(wheel->GetCurSel(), 2);
  EXPECT_EQ(host.Count(EventCBSelChange::EventID, L"cbb_wheel"), 1);
}

TEST_F(ComboBoxExTest, ShowsTheSelectedItemsIconBeforeItsText) {
  SComboBoxEx* cbb = MakeCombo(L"cbb_icon", 10, L"curSel=\"1\" x-offset=\"4\" y-offset=\"3\" spacing=\"5\"",
                               L"itemHeight=\"24\" iconSkin=\"states3\"");
  ASSERT_TRUE(cbb);
  CRect text;
  cbb->GetTextRect(&text);
  EXPECT_EQ(text.left, 10 + 4 + 16);
  EXPECT_EQ(text.top, 10 + 3);
  EXPECT_EQ(text.right, cbb->GetDropButtonRect().left - 5);
  QImage img = Render();
  EXPECT_EQ(img.pixel(10 + 8, 25), qRgb(0, 0, 255));  // frame 2 of the list's icons
  ASSERT_TRUE(cbb->SetCurSel(0));  // an item with frame 0
  img = Render();
  EXPECT_EQ(img.pixel(10 + 8, 25), qRgb(255, 0, 0));
}

TEST_F(ComboBoxExTest, AListOfAnotherClassLeavesTheComboWithoutAList) {
  SComboBoxEx* cbb = MakeCombo(L"cbb_plain", 10, L"curSel=\"0\"", L"wndclass=\"listbox\"");
  ASSERT_TRUE(cbb);
  EXPECT_EQ(cbb->GetListBox(), nullptr);
  EXPECT_EQ(cbb->GetCount(), 0);
  EXPECT_EQ(cbb->GetCurSel(), -1);
  Click(Centre(cbb));
  EXPECT_FALSE(cbb->IsDropdown());
}

TEST_F(ComboBoxExTest, ItemsChangeThroughTheComboAndFollowItsScale) {
  SComboBoxEx* cbb = MakeCombo(L"cbb_items", 10, L"curSel=\"2\"");
  ASSERT_TRUE(cbb);
  EXPECT_EQ(cbb->InsertItem(0, L"新", 1, 9), 0);
  EXPECT_EQ(cbb->GetCurSel(), 3);
  EXPECT_TRUE(cbb->SetItemData(0, 10));
  EXPECT_EQ(cbb->GetItemData(0), 10);
  host.SetScale(150);
  EXPECT_EQ(cbb->GetListBox()->GetScale(), 150);
  cbb->ResetContent();
  EXPECT_EQ(cbb->GetCount(), 0);
  EXPECT_EQ(cbb->GetCurSel(), -1);
  EXPECT_FALSE(cbb->SetCurSel(0));
}

TEST_F(ComboBoxExTest, AnOpenListDrawsAtTheCombosScale) {
  // Sizes in dp, as the program lays them out.
  SLayoutSize::setDefUnit(SLayoutSize::dp);
  SComboBoxEx* cbb = MakeCombo(L"cbb_scaled", 10, L"curSel=\"0\"");
  SLayoutSize::setDefUnit(SLayoutSize::px);
  ASSERT_TRUE(cbb);
  host.SetScale(150);
  QWidget* popup = Open(cbb);
  ASSERT_TRUE(popup);
  EXPECT_EQ(cbb->GetDropDownWnd()->GetScale(), 150);
  EXPECT_EQ(cbb->GetListBox()->GetScale(), 150);
  // Three rows of 1.5 × 24 fill the box sized for them, with no band below the last.
  EXPECT_EQ(cbb->GetListBox()->GetItemHeight(), 36);
  EXPECT_EQ(popup->height(), 3 * 36);
  cbb->CloseUp();
  host.SetScale(100);
}

TEST_F(ComboBoxExTest, DestroyedWhileOpenClosesItsList) {
  SComboBoxEx* cbb = MakeCombo(L"cbb_gone", 10, L"");
  ASSERT_TRUE(cbb);
  QWidget* popup = Open(cbb);
  ASSERT_TRUE(popup);
  QPointer<QWidget> watch(popup);
  host.GetRoot()->DestroyChild(cbb);
  ASSERT_EVENTUALLY(watch.isNull());  // the drop-down and the combo are gone, the list with them
  EXPECT_EQ(host.FindChildByName(L"cbb_gone"), nullptr);
}

}  // namespace
