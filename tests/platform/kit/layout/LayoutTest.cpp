#include <gtest/gtest.h>

#include <string>

#include "platform/kit/window/SWindow.h"
#include "tests/platform/kit/kit_test_app.h"

using namespace SOUI;

namespace {

struct LayoutCase {
  const wchar_t* name;
  CRect at100;
  CRect at150;
};

// A dialog-like tree: a caption row, a body split into a fixed list and a weighted pane, a
// bottom row of right-aligned buttons, and positional children placed from edges, the centre
// and previous siblings.
const wchar_t* const kNestedLayout = LR"(
  <window name="top" pos="0,0,-0,-0" layout="vbox" padding="10px,10px,10px,10px">
    <window name="caption" size="-2,30dp" layout="hbox">
      <window name="title" size="100dp,-2"/>
      <window name="spacer" size="0,-2" weight="1"/>
      <window name="close" size="20dp,20dp" layout_gravity="center"/>
    </window>
    <window name="body" size="-2,0" weight="1" layout="hbox" extend="0,5dp,0,5dp">
      <window name="list" size="80dp,-2"/>
      <window name="pane" size="0,-2" weight="2" extend="4dp,0,0,0">
        <window name="tl" pos="5px,5px,@20px,@10px"/>
        <window name="br" pos="-25px,-15px,-5px,-5px"/>
        <window name="centre" pos="|-10px,|-10px,|10px,|10px"/>
        <window name="after" pos="[2px,5px,@10px,@10px"/>
        <window name="half" pos="0px,50%,50%,-0px"/>
      </window>
    </window>
    <window name="buttons" size="-2,24dp" layout="hbox" gravity="center">
      <window name="grow" size="0,-2" weight="1"/>
      <window name="ok" size="60dp,20dp"/>
      <window name="cancel" size="60dp,20dp" extend="8dp,0,0,0"/>
    </window>
  </window>)";

// Expected rectangles in a 400 × 300 root. At 150 % the dp sizes grow by half (7.5 rounds to
// 8); px stay.
const LayoutCase kCases[] = {
    {L"top", {0, 0, 400, 300}, {0, 0, 400, 300}},
    {L"caption", {10, 10, 390, 40}, {10, 10, 390, 55}},
    {L"title", {10, 10, 110, 40}, {10, 10, 160, 55}},
    {L"spacer", {110, 10, 370, 40}, {160, 10, 360, 55}},
    {L"close", {370, 15, 390, 35}, {360, 17, 390, 47}},
    {L"body", {10, 45, 390, 261}, {10, 63, 390, 246}},
    {L"list", {10, 45, 90, 261}, {10, 63, 130, 246}},
    {L"pane", {94, 45, 390, 261}, {136, 63, 390, 246}},
    {L"tl", {99, 50, 119, 60}, {141, 68, 161, 78}},
    {L"br", {365, 246, 385, 256}, {365, 231, 385, 241}},
    {L"centre", {232, 143, 252, 163}, {253, 144, 273, 164}},
    {L"after", {254, 50, 264, 60}, {275, 68, 285, 78}},
    {L"half", {94, 153, 242, 261}, {136, 155, 263, 246}},
    {L"buttons", {10, 266, 390, 290}, {10, 254, 390, 290}},
    {L"grow", {10, 266, 262, 290}, {10, 254, 198, 290}},
    {L"ok", {262, 268, 322, 288}, {198, 257, 288, 287}},
    {L"cancel", {330, 268, 390, 288}, {300, 257, 390, 287}},
};

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit_test::App();
    SLayoutSize::setDefUnit(SLayoutSize::dp);
  }
  void TearDown() override { SLayoutSize::setDefUnit(SLayoutSize::px); }
};

void ExpectRect(SWindow* root, const LayoutCase& c, bool scaled) {
  SWindow* w = root->FindChildByName(c.name);
  ASSERT_NE(w, nullptr) << std::string(c.name, c.name + wcslen(c.name));
  CRect want = scaled ? c.at150 : c.at100;
  CRect got = w->GetWindowRect();
  EXPECT_TRUE(got == want) << "window " << std::string(c.name, c.name + wcslen(c.name)) << (scaled ? " at 150%" : " at 100%")
                           << ": got " << got.left << "," << got.top << "," << got.right << "," << got.bottom
                           << " want " << want.left << "," << want.top << "," << want.right << "," << want.bottom;
}

TEST_F(LayoutTest, NestedBoxesAndPositionsAtTwoScales) {
  SWindow root;
  root.CreateChildren(kNestedLayout);
  root.Move(CRect(0, 0, 400, 300));
  root.UpdateLayout();
  for (const LayoutCase& c : kCases) ExpectRect(&root, c, false);

  root.SSendMessage(UM_SETSCALE, 150);
  root.UpdateLayout();
  for (const LayoutCase& c : kCases) ExpectRect(&root, c, true);
}

TEST_F(LayoutTest, WrapContentFollowsChildrenAndText) {
  SWindow root;
  SWindow* box = root.CreateChildren(LR"(
    <window name="box" pos="0,0" layout="hbox" padding="2,2,2,2" margin="1,1,1,1">
      <window size="30,10"/>
      <window size="20,16" extend="5,0,0,0"/>
    </window>)");
  ASSERT_NE(box, nullptr);
  root.Move(CRect(0, 0, 200, 200));
  root.UpdateLayout();
  // children 30 + 5 + 20 wide, 16 high; padding 2 and margin 1 on each side
  EXPECT_EQ(box->GetWindowRect(), CRect(0, 0, 61, 22));

  SWindow* label = root.CreateChildren(LR"(<window name="label" pos="0,30">x</window>)");
  root.UpdateLayout();
  CRect before = label->GetWindowRect();
  EXPECT_GT(before.Width(), 0);
  label->SetWindowText(L"a much longer text than before");
  root.UpdateLayout();
  EXPECT_GT(label->GetWindowRect().Width(), before.Width());
}

TEST_F(LayoutTest, WrappedTextMeasuresWithinAGivenWidth) {
  SWindow root;
  SWindow* narrow = root.CreateChildren(
      LR"(<window pos="0,0" width="60px" height="-1" multiLines="1">one two three four five six</window>)");
  SWindow* wide = root.CreateChildren(
      LR"(<window pos="0,0" width="600px" height="-1" multiLines="1">one two three four five six</window>)");
  root.Move(CRect(0, 0, 800, 400));
  root.UpdateLayout();
  EXPECT_EQ(narrow->GetWindowRect().Width(), 60);
  EXPECT_GT(narrow->GetWindowRect().Height(), 2 * wide->GetWindowRect().Height());
}

TEST_F(LayoutTest, HiddenWindowsKeepTheirPlaceUnlessNotDisplayed) {
  SWindow root;
  root.CreateChildren(LR"(
    <window name="row" pos="0,0,-0,-0" layout="hbox">
      <window name="a" size="10,-2"/>
      <window name="b" size="10,-2" visible="0"/>
      <window name="c" size="10,-2" visible="0" display="0"/>
      <window name="d" size="10,-2"/>
    </window>)");
  root.Move(CRect(0, 0, 100, 20));
  root.UpdateLayout();
  EXPECT_EQ(root.FindChildByName(L"d")->GetWindowRect().left, 20);
}

TEST(LayoutSizeTest, UnitsAndScaleSteps) {
  SLayoutSize::setDefUnit(SLayoutSize::dp);
  struct {
    const wchar_t* text;
    int at100, at150;
  } sizes[] = {{L"10", 10, 15}, {L"10px", 10, 10}, {L"10dp", 10, 15}, {L"10sp", 10, 15}, {L"7dip", 7, 11}};
  for (const auto& s : sizes) {
    SLayoutSize size;
    ASSERT_TRUE(size.parseString(s.text));
    EXPECT_EQ(size.toPixelSize(100), s.at100);
    EXPECT_EQ(size.toPixelSize(150), s.at150);
  }
  SLayoutSize wrap, full, bad;
  EXPECT_TRUE(wrap.parseString(L"-1"));
  EXPECT_TRUE(wrap.isWrapContent());
  EXPECT_TRUE(full.parseString(L"-2"));
  EXPECT_TRUE(full.isMatchParent());
  EXPECT_FALSE(bad.parseString(L"ten"));
  SLayoutSize::setDefUnit(SLayoutSize::px);

  const std::pair<int, int> steps[] = {{50, 100}, {110, 100}, {114, 100}, {125, 125}, {149, 125}, {150, 150},
                                       {299, 275}, {300, 300}, {480, 300}};
  for (auto [in, out] : steps) EXPECT_EQ(NormalizeScale(in), out) << in;
}

}  // namespace
