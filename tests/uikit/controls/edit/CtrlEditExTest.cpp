#include <algorithm>
#include <memory>

#include "platform/kit/host/SApplication.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "uikit/controls/edit/SCtrlEditEx.h"

using namespace SOUI;

namespace {

class CtrlEditExTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterCtrlEditEx(kit_test::App());
    Add(L"<edit2 name=\"edt_name\" pos=\"10,10,@150,@30\" accel=\"enter\"/>"
        L"<edit name=\"edt_other\" pos=\"10,50,@150,@30\"/>");
    edit = Find<SCtrlEditEx>(L"edt_name");
    other = Find<SEdit>(L"edt_other");
    ASSERT_TRUE(edit && other);
    // The host goes after this fixture's members, and its controls may still raise events.
    edit->subscribeEvent(SEvtEditStateChanged::EventID, [states = states](EventArgs* e) {
      states->push_back(static_cast<SEvtEditStateChanged*>(e)->editing);
      return false;
    });
  }
  bool FilterInstalled() const { return kit_test::App()->GetMsgLoop()->HasMessageFilter(edit); }

  SCtrlEditEx* edit = nullptr;
  SEdit* other = nullptr;
  // The editing flag of every SEvtEditStateChanged.
  std::shared_ptr<std::vector<bool>> states = std::make_shared<std::vector<bool>>();
};

TEST_F(CtrlEditExTest, EditingFollowsTheFocus) {
  Focus(edit);
  EXPECT_TRUE(edit->IsEditing());
  EXPECT_TRUE(edit->IsChecked());
  EXPECT_TRUE(FilterInstalled());
  EXPECT_EQ(*states, (std::vector<bool>{true}));
  ASSERT_EQ(host.Count(SEvtEditStateChanged::EventID, L"edt_name"), 1);
  EXPECT_EQ(host.fired.back().name, L"on_richedit_edit_end");

  Type("abc");
  Click(QPoint(100, 25));  // on the control itself
  EXPECT_EQ(edit->GetWindowText(), L"abc");
  EXPECT_TRUE(edit->IsEditing());

  Click(Centre(other));
  EXPECT_FALSE(edit->IsEditing());
  EXPECT_FALSE(edit->IsChecked());
  EXPECT_FALSE(FilterInstalled());
  EXPECT_EQ(*states, (std::vector<bool>{true, false}));
}

TEST_F(CtrlEditExTest, AClickWhereNoControlTakesTheFocusStillEndsEditing) {
  Focus(edit);
  Click(QPoint(250, 200));  // the root: it takes no focus, only the filter sees the click
  EXPECT_FALSE(edit->IsEditing());
  EXPECT_FALSE(edit->IsFocused());
  EXPECT_EQ(*states, (std::vector<bool>{true, false}));
}

TEST_F(CtrlEditExTest, AClickInAnotherWindowOfTheLoopEndsEditing) {
  kit_test::EventHost second{L"LAYOUT:controls_host"};
  ASSERT_NE(second.Create(nullptr, 400, 0, 0, 0), nullptr);
  second.ShowWindow(SW_SHOW);
  QWindow* secondWindow = second.GetNativeWidget()->windowHandle();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(secondWindow));
  Focus(edit);
  QTest::mouseClick(secondWindow, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_FALSE(edit->IsEditing());
  EXPECT_EQ(*states, (std::vector<bool>{true, false}));
}

TEST_F(CtrlEditExTest, ItsAcceleratorEndsEditingOnceAndCanBeReplacedWhileEditing) {
  Focus(edit);
  Type("new name");
  QTest::keyClick(window, Qt::Key_Return);
  EXPECT_FALSE(edit->IsEditing());
  EXPECT_FALSE(edit->IsFocused());
  EXPECT_EQ(edit->GetWindowText(), L"new name");
  EXPECT_EQ(*states, (std::vector<bool>{true, false}));
  // Not editing: the key is no longer the control's.
  EXPECT_FALSE(host.GetAcceleratorMgr()->ProcessAccelerator(CAccelerator(VK_RETURN, 0)));

  states->clear();
  Focus(edit);
  EXPECT_EQ(edit->SetAttribute(L"accel", L"esc"), S_FALSE);
  EXPECT_FALSE(host.GetAcceleratorMgr()->ProcessAccelerator(CAccelerator(VK_RETURN, 0)));
  EXPECT_TRUE(edit->IsEditing());
  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_FALSE(edit->IsEditing());
  EXPECT_EQ(*states, (std::vector<bool>{true, false}));
  EXPECT_EQ(edit->SetAccel(L"no such key"), E_INVALIDARG);
}

TEST_F(CtrlEditExTest, EditStateWithoutFocusEndsOnAClickOutside) {
  edit->SetEditState(true);
  EXPECT_FALSE(edit->IsFocused());
  EXPECT_TRUE(edit->IsEditing());
  EXPECT_TRUE(edit->IsChecked());
  EXPECT_TRUE(FilterInstalled());
  Click(QPoint(250, 200));
  EXPECT_FALSE(edit->IsEditing());
  EXPECT_FALSE(FilterInstalled());
  EXPECT_EQ(*states, (std::vector<bool>{true, false}));
}

TEST_F(CtrlEditExTest, DestroyedWhileEditingLeavesNoFilterAndNoKey) {
  // Editing without the focus: no focus change on the way out ends it first.
  edit->SetEditState(true);
  ASSERT_TRUE(FilterInstalled());
  host.GetRoot()->DestroyChild(edit);
  EXPECT_FALSE(FilterInstalled());
  EXPECT_FALSE(host.GetAcceleratorMgr()->ProcessAccelerator(CAccelerator(VK_RETURN, 0)));
  edit = nullptr;
  Focus(other);
  QTest::keyClick(window, Qt::Key_Return);  // the control is gone: nothing may reach it
}

// The darkest grey in a rectangle of the rendered window.
int Darkest(const QImage& img, const CRect& rc) {
  int darkest = 255;
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x) darkest = std::min(darkest, qGray(img.pixel(x, y)));
  return darkest;
}

TEST_F(CtrlEditExTest, DisabledCueTextIsDrawnAtSeventyPercentAlpha) {
  Add(L"<edit2 name=\"edt_on\" pos=\"10,100,@150,@30\" font=\"size:20\" cueText=\"█\" cueColor=\"#000000FF\"/>"
      L"<edit2 name=\"edt_off\" pos=\"10,140,@150,@30\" font=\"size:20\" cueText=\"█\" cueColor=\"#000000FF\" enable=\"0\"/>");
  auto* on = Find<SCtrlEditEx>(L"edt_on");
  auto* off = Find<SCtrlEditEx>(L"edt_off");
  ASSERT_TRUE(on && off);
  QImage img = Render();
  EXPECT_EQ(Darkest(img, on->GetWindowRect()), 0);
  // Black at alpha 255 × 0.7 = 178 over white.
  EXPECT_NEAR(Darkest(img, off->GetWindowRect()), 255 - 178, 1);
  EXPECT_EQ(off->GetCueColor(), RGBA(0, 0, 0, 255));  // for that paint only
}

TEST_F(CtrlEditExTest, DisabledTextTakesTheDisabledColour) {
  Add(L"<edit2 name=\"edt_text\" pos=\"10,100,@150,@30\" font=\"size:20\" text=\"███\" colorTextDisable=\"#FF0000\"/>");
  auto* text = Find<SCtrlEditEx>(L"edt_text");
  ASSERT_TRUE(text);
  QPoint glyph(20, 115);
  EXPECT_EQ(Render().pixel(glyph), qRgb(0, 0, 0));
  text->EnableWindow(FALSE, TRUE);
  EXPECT_EQ(Render().pixel(glyph), qRgb(255, 0, 0));
  text->EnableWindow(TRUE, TRUE);
  EXPECT_EQ(Render().pixel(glyph), qRgb(0, 0, 0));
}

TEST_F(CtrlEditExTest, AlignPlacesTheTextAndTheCaret) {
  Add(L"<edit2 name=\"edt_mid\" pos=\"10,100,@150,@30\" font=\"size:20\" text=\"█\"/>");
  auto* mid = Find<SCtrlEditEx>(L"edt_mid");
  ASSERT_TRUE(mid);
  EXPECT_TRUE(SUCCEEDED(mid->SetAttribute(L"align", L"center")));
  EXPECT_EQ(mid->GetStyle().align, DT_CENTER);
  QImage img = Render();
  EXPECT_EQ(img.pixel(20, 115), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(85, 115), qRgb(0, 0, 0));
  // A click left of the centred text puts the caret before it, one right of it after it.
  Click(QPoint(40, 115));
  EXPECT_EQ(mid->GetCaret(), 0);
  Click(QPoint(130, 115));
  EXPECT_EQ(mid->GetCaret(), 1);
}

// Out of editing the field reads as a label: a name too long for it shows its start and ends
// with "…"; editing, it shows the letters up to the caret at the end in a framed white box.
TEST_F(CtrlEditExTest, ALongTextShowsItsStartWithAnEllipsisUntilEditedInAFrame) {
  Add(L"<edit2 name=\"edt_long\" pos=\"10,100,@150,@30\" font=\"size:20\" padding=\"6,0,6,0\"/>");
  auto* name = Find<SCtrlEditEx>(L"edt_long");
  ASSERT_TRUE(name);
  name->SetWindowText(std::wstring(40, L'█'));
  // The first glyph's middle, and the band at the right end above the ellipsis' dots.
  const QPoint first(19, 115);
  const CRect rightEnd(148, 102, 154, 112);
  const QPoint corner(10, 100);
  QImage label = Render();
  EXPECT_EQ(label.pixel(first), qRgb(0, 0, 0));
  EXPECT_GT(Darkest(label, rightEnd), 200) << "no letter drawn over the ellipsis";
  EXPECT_NE(label.pixel(corner), qRgb(0x2E, 0x8B, 0xFF));

  name->SetFocus();
  ASSERT_TRUE(name->IsEditing());
  QImage editing = Render();
  EXPECT_LT(Darkest(editing, rightEnd), 100) << "letters up to the caret at the end";
  EXPECT_EQ(editing.pixel(corner), qRgb(0x2E, 0x8B, 0xFF));
  EXPECT_EQ(editing.pixel(QPoint(12, 128)), qRgb(255, 255, 255));
}

}  // namespace
