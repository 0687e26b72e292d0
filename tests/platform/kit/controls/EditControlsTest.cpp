#include <QCoreApplication>
#include <QInputMethodEvent>

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/edit/SEdit.h"
#include "platform/kit/controls/edit/SHotKeyCtrl.h"
#include "tests/platform/kit/controls/controls_fixture.h"

using namespace SOUI;
using kit_test::ControlsTest;

namespace {

// Whether any pixel of a rectangle of the image is of the colour.
bool HasColour(const QImage& img, const QRect& rect, QRgb colour) {
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (img.pixel(x, y) == colour) return true;
  return false;
}

TEST_F(ControlsTest, EditTakesTypedTextAndReportsItsSelection) {
  Add(L"<edit name=\"edit_name\" pos=\"10,10,@200,@30\" cueText=\"任务名称\" cueColor=\"#FF0000\"/>");
  auto* edit = Find<SEdit>(L"edit_name");
  ASSERT_TRUE(edit);
  int changes = 0;
  edit->subscribeEvent(EventRENotify::EventID, [&](EventArgs* e) {
    changes += static_cast<EventRENotify*>(e)->iNotify == kEnChange;
    return true;
  });
  // The cue shows in its colour while the box is empty.
  EXPECT_TRUE(HasColour(Render(), QRect(10, 10, 200, 30), qRgb(255, 0, 0)));

  Focus(edit);
  Type(QStringLiteral("hello"));
  EXPECT_EQ(edit->GetWindowText(), L"hello");
  EXPECT_EQ(changes, 5);
  EXPECT_FALSE(HasColour(Render(), QRect(10, 10, 200, 30), qRgb(255, 0, 0)));
  long s = -1, e = -1;
  edit->GetSel(&s, &e);
  EXPECT_EQ(s, 5);
  EXPECT_EQ(e, 5);

  QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier);
  edit->GetSel(&s, &e);
  EXPECT_EQ(s, 3);
  EXPECT_EQ(e, 5);
  EXPECT_EQ(edit->GetSelText(), L"lo");
  // The selection is painted.
  EXPECT_TRUE(HasColour(Render(), QRect(10, 10, 200, 30), qRgb(0x33, 0x99, 0xFF)));
  QTest::keyClick(window, Qt::Key_P);
  EXPECT_EQ(edit->GetWindowText(), L"help");
  QTest::keyClick(window, Qt::Key_Backspace);
  QTest::keyClick(window, Qt::Key_Home);
  QTest::keyClick(window, Qt::Key_Delete);
  EXPECT_EQ(edit->GetWindowText(), L"el");
  QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
  edit->GetSel(&s, &e);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(e, 2);

  // A mouse drag selects from the press to the release.
  edit->SetWindowText(L"abcdef");
  CRect rc = edit->GetChildrenLayoutRect();
  QTest::mousePress(window, Qt::LeftButton, {}, QPoint(rc.left + 1, 25));
  QTest::mouseMove(window, QPoint(rc.right - 2, 25));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(rc.right - 2, 25));
  edit->GetSel(&s, &e);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(e, 6);
}

TEST_F(ControlsTest, EditTakesAnInputMethodCommitOfChineseText) {
  Add(L"<edit name=\"edit_text\" pos=\"10,10,@200,@30\" text=\"录\"/>"
      L"<edit name=\"edit_ro\" pos=\"10,50,@200,@30\" readOnly=\"1\" text=\"x\"/>");
  auto* edit = Find<SEdit>(L"edit_text");
  ASSERT_TRUE(edit);
  Focus(edit);
  EXPECT_TRUE(edit->GetWidget()->testAttribute(Qt::WA_InputMethodEnabled));

  QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorPosition);
  QCoreApplication::sendEvent(edit->GetWidget(), &query);
  EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());
  EXPECT_EQ(query.value(Qt::ImCursorPosition).toInt(), 1);

  QInputMethodEvent composing(QStringLiteral("luping"), {});
  QCoreApplication::sendEvent(edit->GetWidget(), &composing);
  EXPECT_EQ(edit->GetPreedit(), L"luping");
  EXPECT_EQ(edit->GetWindowText(), L"录");

  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("屏任务"));
  QCoreApplication::sendEvent(edit->GetWidget(), &commit);
  EXPECT_EQ(edit->GetWindowText(), L"录屏任务");
  EXPECT_TRUE(edit->GetPreedit().empty());
  long s, e;
  edit->GetSel(&s, &e);
  EXPECT_EQ(s, 4);
  EXPECT_EQ(e, 4);

  // A read-only box takes no input.
  auto* ro = Find<SEdit>(L"edit_ro");
  ASSERT_TRUE(ro);
  QCoreApplication::sendEvent(ro->GetWidget(), &commit);
  EXPECT_EQ(ro->GetWindowText(), L"x");
}

TEST_F(ControlsTest, MultiLineEditBreaksLinesAndMovesBetweenThem) {
  Add(L"<edit name=\"edit_multi\" pos=\"10,10,@200,@80\" multiLines=\"1\" maxBuf=\"8\"/>");
  auto* edit = Find<SEdit>(L"edit_multi");
  ASSERT_TRUE(edit);
  ASSERT_TRUE(edit->IsMultiLine());
  Focus(edit);
  Type(QStringLiteral("ab"));
  QTest::keyClick(window, Qt::Key_Return);
  Type(QStringLiteral("cdefghij"));
  EXPECT_EQ(edit->GetWindowText(), L"ab\ncdefg");  // eight characters at most
  QTest::keyClick(window, Qt::Key_Up);
  EXPECT_EQ(edit->GetCaret(), 2);
  EXPECT_GT(edit->CaretRect().top + 10, 10);
}

TEST_F(ControlsTest, HotkeyControlRecordsACombination) {
  Add(L"<hotkey name=\"hk_start\" pos=\"10,10,@200,@30\" invalidComb=\"1\" defCombKey=\"2\"/>");
  auto* hk = Find<SHotKeyCtrl>(L"hk_start");
  ASSERT_TRUE(hk);
  Focus(hk);
  QTest::keyPress(window, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(hk->GetWindowText(), L"Ctrl+");
  QTest::keyRelease(window, Qt::Key_Control, {});
  QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  WORD vk = 0, mods = 0;
  hk->GetHotKey(vk, mods);
  EXPECT_EQ(vk, 'R');
  EXPECT_EQ(mods, kHotkeyModControl | kHotkeyModShift);
  EXPECT_EQ(hk->GetWindowText(), L"Ctrl+Shift+R");

  // A key without modifiers is an invalid combination here: the default modifiers are used.
  QTest::keyClick(window, Qt::Key_F5);
  hk->GetHotKey(vk, mods);
  EXPECT_EQ(vk, VK_F1 + 4);
  EXPECT_EQ(mods, kHotkeyModControl);
  EXPECT_EQ(hk->GetWindowText(), L"Ctrl+F5");

  QTest::keyClick(window, Qt::Key_Backspace);
  hk->GetHotKey(vk, mods);
  EXPECT_EQ(vk, 0);
  EXPECT_EQ(mods, 0);
}

}  // namespace
