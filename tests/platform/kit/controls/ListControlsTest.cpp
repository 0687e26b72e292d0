#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/combo/SComboBox.h"
#include "platform/kit/controls/edit/SEdit.h"
#include "platform/kit/controls/list/SListBox.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;
using kit_test::ControlsTest;

namespace {

TEST_F(ControlsTest, ListBoxSelectsByMouseAndKeysAndScrolls) {
  Add(L"<listbox name=\"lst\" pos=\"10,10,@150,@100\" itemHeight=\"20\">"
      L"  <items><item text=\"one\" data=\"1\"/><item text=\"two\" data=\"2\"/></items>"
      L"</listbox>");
  auto* lst = Find<SListBox>(L"lst");
  ASSERT_TRUE(lst);
  ASSERT_EQ(lst->GetCount(), 2);
  for (int i = 2; i < 20; ++i) lst->AddString(L"item " + std::to_wstring(i), -1, i);
  EXPECT_EQ(lst->GetItemData(1), 2);
  EXPECT_EQ(lst->GetItemRect(1), CRect(10, 30, 160, 50));

  Click(QPoint(50, 35));
  EXPECT_EQ(lst->GetCurSel(), 1);
  EXPECT_EQ(host.Count(EventLBSelChanged::EventID, L"lst"), 1);
  QImage img = Render();
  EXPECT_EQ(img.pixel(150, 40), qRgb(0x33, 0x99, 0xFF));  // the selected row
  EXPECT_EQ(img.pixel(150, 20), qRgb(255, 255, 255));

  Focus(lst);
  QTest::keyClick(window, Qt::Key_End);
  EXPECT_EQ(lst->GetCurSel(), 19);
  EXPECT_EQ(lst->GetTopIndex(), 15);  // the last row scrolled into view
  EXPECT_EQ(lst->HitTest(CPoint(50, 105)), 19);
  QTest::keyClick(window, Qt::Key_Up);
  EXPECT_EQ(lst->GetCurSel(), 18);
  EXPECT_EQ(host.Count(EventLBSelChanged::EventID, L"lst"), 3);
  lst->SetCurSel(0);
  EXPECT_EQ(lst->GetTopIndex(), 0);
  EXPECT_EQ(host.Count(EventLBSelChanged::EventID, L"lst"), 3);  // code raises no event

  // Dragging the thumb scrolls.
  lst->SetTopIndex(0);
  QPoint grab(157, 15);
  QTest::mouseMove(window, grab);
  QTest::mousePress(window, Qt::LeftButton, {}, grab);
  QTest::mouseMove(window, grab + QPoint(0, 200));
  QTest::mouseRelease(window, Qt::LeftButton, {}, grab + QPoint(0, 200));
  EXPECT_EQ(lst->GetTopIndex(), 15);

  lst->DeleteString(0);
  EXPECT_EQ(lst->GetCurSel(), -1);
  EXPECT_EQ(lst->GetText(0), L"two");
}

TEST_F(ControlsTest, ComboDropsDownAndSelectsWithMouseAndKeys) {
  Add(L"<combobox name=\"cbb_mode\" pos=\"10,10,@150,@30\" curSel=\"0\" dropHeight=\"200\">"
      L"  <liststyle itemHeight=\"24\"/>"
      L"  <items><item text=\"全屏\" data=\"2\"/><item text=\"区域\" data=\"3\"/><item text=\"摄像头\" data=\"4\"/></items>"
      L"</combobox>");
  auto* cbb = Find<SComboBox>(L"cbb_mode");
  ASSERT_TRUE(cbb);
  EXPECT_EQ(cbb->GetCurSel(), 0);
  EXPECT_EQ(cbb->GetComboText(), L"全屏");
  EXPECT_EQ(host.Count(EventCBSelChange::EventID), 1);  // the initial selection
  host.fired.clear();

  Click(Centre(cbb));
  ASSERT_TRUE(cbb->IsDropdown());
  SDropDownWnd* drop = cbb->GetDropDownWnd();
  QWidget* popup = drop->GetNativeWidget();
  ASSERT_TRUE(popup->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->windowHandle()));
  EXPECT_EQ(popup->height(), 72);  // three rows below the box
  EXPECT_EQ(popup->width(), 150);
  EXPECT_EQ(popup->y(), host.GetNativeWidget()->mapToGlobal(QPoint(0, 40)).y());

  // A click on the second row picks it and closes the list.
  QWindow* pw = popup->windowHandle();
  QTest::mouseMove(pw, QPoint(40, 36));
  QTest::mouseClick(pw, Qt::LeftButton, {}, QPoint(40, 36));
  EXPECT_EQ(cbb->GetCurSel(), 1);
  EXPECT_FALSE(cbb->IsDropdown());
  EXPECT_EQ(host.Count(EventCBSelChange::EventID, L"cbb_mode"), 1);
  EXPECT_EQ(host.Count(EventLBSelChanged::EventID), 0);  // the combo takes its list's events
  EXPECT_EQ(cbb->GetComboText(), L"区域");

  // Keys on the closed box, then in the open list.
  Focus(cbb);
  QTest::keyClick(window, Qt::Key_Down);
  EXPECT_EQ(cbb->GetCurSel(), 2);
  QTest::keyClick(window, Qt::Key_Down);  // already the last
  EXPECT_EQ(host.Count(EventCBSelChange::EventID, L"cbb_mode"), 2);
  QTest::keyClick(window, Qt::Key_F4);
  ASSERT_TRUE(cbb->IsDropdown());
  QWidget* popup2 = cbb->GetDropDownWnd()->GetNativeWidget();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popup2->windowHandle()));
  ASSERT_EVENTUALLY(cbb->GetListBox()->IsFocused());
  QTest::keyClick(popup2->windowHandle(), Qt::Key_Home);
  QTest::keyClick(popup2->windowHandle(), Qt::Key_Return);
  EXPECT_FALSE(cbb->IsDropdown());
  EXPECT_EQ(cbb->GetCurSel(), 0);
  EXPECT_EQ(host.Count(EventCBSelChange::EventID, L"cbb_mode"), 3);
}

TEST_F(ControlsTest, EditableComboFollowsTheSelectionInItsEditPart) {
  Add(L"<combobox name=\"cbb_edit\" pos=\"10,10,@150,@30\" dropDown=\"0\">"
      L"  <items><item text=\"10\"/><item text=\"20\"/></items>"
      L"</combobox>");
  auto* cbb = Find<SComboBox>(L"cbb_edit");
  ASSERT_TRUE(cbb && cbb->GetEditPart());
  EXPECT_EQ(cbb->GetCurSel(), -1);
  CRect edit = cbb->GetEditPart()->GetWindowRect();
  EXPECT_EQ(edit.right, cbb->GetDropButtonRect().left);
  // A click on the text part types, it does not open the list.
  Click(QPoint(20, 25));
  EXPECT_FALSE(cbb->IsDropdown());
  ASSERT_TRUE(cbb->SetCurSel(1));
  QTest::keyClick(window, Qt::Key_Escape);  // nothing open: nothing happens
  Focus(cbb);
  QTest::keyClick(window, Qt::Key_Up);
  EXPECT_EQ(cbb->GetEditPart()->GetWindowText(), L"10");
}

}  // namespace
