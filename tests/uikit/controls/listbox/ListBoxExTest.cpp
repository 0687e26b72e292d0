#include <QFontMetrics>

#include <algorithm>

#include "platform/kit/controls/basic/stock_events.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "uikit/controls/listbox/SListBoxEx.h"

using namespace SOUI;

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kWhite = qRgb(255, 255, 255);

class ListBoxExTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterListBoxEx(kit_test::App());
  }
  SListBoxEx* MakeList(const std::wstring& attrs, int items = 3) {
    std::wstring xml = L"<listboxEx name=\"lst\" pos=\"10,10,@200,@120\" itemHeight=\"30\" " + attrs + L"><items>";
    const wchar_t* texts[] = {L"one", L"two", L"three", L"four"};
    for (int i = 0; i < items; ++i) xml += L"<item text=\"" + std::wstring(texts[i]) + L"\" icon=\"0\"/>";
    Add(xml + L"</items></listboxEx>");
    return Find<SListBoxEx>(L"lst");
  }
  // The centre of the check image of an item (16 × 16, centred in a 30 high row at the left).
  static QPoint CheckCentre(int index) { return QPoint(10 + 8, 10 + index * 30 + 7 + 8); }
};

TEST_F(ListBoxExTest, RefusesImageTypesAndPaddingsItCannotRead) {
  SListBoxEx* lst = MakeList(L"");
  ASSERT_TRUE(lst);
  struct Case {
    const wchar_t* name;
    const wchar_t* value;
    HRESULT hr;
  };
  const Case cases[] = {
      {L"imageType", L"check", S_FALSE},    {L"IMAGETYPE", L"radio", S_FALSE},     {L"imageType", L"Check", E_FAIL},
      {L"imageType", L"square", E_FAIL},    {L"itemPadding", L"4,3,2,1", S_FALSE}, {L"itemPadding", L"1,2,3", E_INVALIDARG},
      {L"itemPadding", L"1,2,3,4,5", E_INVALIDARG}, {L"itemPadding", L"1,x,3,4", E_INVALIDARG},
      {L"interval", L"4", S_FALSE},         {L"interval", L"wide", E_INVALIDARG},
  };
  for (const Case& c : cases) EXPECT_EQ(lst->SetAttribute(c.name, c.value), c.hr) << c.name << L"=" << c.value;
  // What was refused changed nothing.
  EXPECT_EQ(lst->GetImageType(), SListBoxEx::kImageRadio);
  EXPECT_EQ(lst->GetItemPadding(), CRect(4, 3, 2, 1));
  EXPECT_EQ(lst->GetInterval(), 4);
}

// Another window opened later with a skin of the same name in its own layout: the list still draws
// with its own window's.
TEST_F(ListBoxExTest, TakesItsOwnWindowsSkinOverAnotherWindowsOfTheSameName) {
  SListBoxEx* lst = MakeList(L"imageType=\"check\" checkSkin=\"states3\"");
  ASSERT_TRUE(lst);
  SHostWnd other(L"LAYOUT:other_host");
  ASSERT_NE(other.Create(nullptr), nullptr);
  lst->Invalidate();
  EXPECT_EQ(Render().pixel(CheckCentre(0)), kRed);
}

TEST_F(ListBoxExTest, ChecksFollowTheItemSkinStates) {
  SListBoxEx* lst = MakeList(L"imageType=\"check\" checkSkin=\"states3\" itemSkin=\"item_bg\" hotTrack=\"1\"");
  ASSERT_TRUE(lst);
  Click(CheckCentre(1) + QPoint(60, 0));
  ASSERT_EQ(lst->GetCurSel(), 1);
  QTest::mouseMove(window, CheckCentre(2) + QPoint(60, 0));
  ASSERT_EQ(lst->GetHoverItem(), 2);
  QImage img = Render();
  EXPECT_EQ(img.pixel(CheckCentre(0)), kRed);  // normal
  EXPECT_EQ(img.pixel(CheckCentre(1)), kBlue);  // selected
  EXPECT_EQ(img.pixel(CheckCentre(2)), kGreen);  // hovered
  EXPECT_EQ(img.pixel(150, CheckCentre(0).y()), qRgb(0xEE, 0xEE, 0xEE));
  EXPECT_EQ(img.pixel(150, CheckCentre(1).y()), qRgb(0x88, 0x88, 0x88));
  EXPECT_EQ(img.pixel(150, CheckCentre(2).y()), qRgb(0xCC, 0xCC, 0xCC));
}

TEST_F(ListBoxExTest, WithoutItemSkinEveryCheckIsDrawnNormal) {
  SListBoxEx* lst = MakeList(L"imageType=\"radio\" radioSkin=\"states3\"");
  ASSERT_TRUE(lst);
  Click(CheckCentre(1) + QPoint(60, 0));
  ASSERT_EQ(lst->GetCurSel(), 1);
  QImage img = Render();
  EXPECT_EQ(img.pixel(CheckCentre(1)), kRed);
  EXPECT_EQ(img.pixel(150, CheckCentre(1).y()), qRgb(0x33, 0x99, 0xFF));  // the selected colour
}

TEST_F(ListBoxExTest, IconsShowTheirFrameAndAnItemWithoutIconShowsNone) {
  SListBoxEx* lst = MakeList(L"iconSkin=\"states3\"", 0);
  ASSERT_TRUE(lst);
  lst->AddString(L"", -1, 0);
  lst->AddString(L"", 2, 0);
  QImage img = Render();
  EXPECT_EQ(img.pixel(CheckCentre(0)), kWhite);
  EXPECT_EQ(img.pixel(CheckCentre(1)), kBlue);
}

TEST_F(ListBoxExTest, PaddingShrinksEveryItemAndTheGapFollowsTheFirst) {
  SListBoxEx* lst = MakeList(L"colorItemBkgnd=\"#EEEEEE\" itemPadding=\"5,2,5,2\" interval=\"4\"");
  ASSERT_TRUE(lst);
  QImage img = Render();
  const QRgb item = qRgb(0xEE, 0xEE, 0xEE);
  EXPECT_EQ(img.pixel(12, 25), kWhite);  // left padding
  EXPECT_EQ(img.pixel(207, 25), kWhite);  // right padding
  EXPECT_EQ(img.pixel(203, 25), item);
  EXPECT_EQ(img.pixel(100, 11), kWhite);  // top padding of the first item
  EXPECT_EQ(img.pixel(100, 12), item);
  // The second item starts a gap below the first: 10 + 30 + 4, then its padding.
  EXPECT_EQ(img.pixel(100, 45), kWhite);
  EXPECT_EQ(img.pixel(100, 46), item);
}

TEST_F(ListBoxExTest, DesiredSizeTakesTheItemWithTheMostCharacters) {
  Add(L"<listboxEx name=\"lst\" pos=\"0,0,@100,@100\" itemHeight=\"20\" iconSkin=\"states3\" icon-x=\"3\" "
      L"interval=\"4\" margin=\"1,2,3,4\">"
      L"<items><item text=\"WWWW\"/><item text=\"iiiiii\"/><item text=\"ab\"/></items></listboxEx>");
  auto* lst = Find<SListBoxEx>(L"lst");
  ASSERT_TRUE(lst);
  QFontMetrics fm(lst->GetFont()->Font());
  ASSERT_LT(fm.horizontalAdvance(QStringLiteral("iiiiii")), fm.horizontalAdvance(QStringLiteral("WWWW")));
  CSize size = lst->GetDesiredSize(-1, -1);
  EXPECT_EQ(size.cx, 16 + 3 + fm.horizontalAdvance(QStringLiteral("iiiiii")) + 1 + 3);
  EXPECT_EQ(size.cy, 3 * 20 + 4 + 2 + 4);
}

TEST_F(ListBoxExTest, HoveredItemGivesTheTipAndAReleaseOnItSelects) {
  SListBoxEx* lst = MakeList(L"hotTrack=\"1\"");
  ASSERT_TRUE(lst);
  QTest::mouseMove(window, QPoint(100, 50));
  EXPECT_EQ(lst->GetToolTipText(), L"two");
  SWindow::ToolTipInfo info;
  ASSERT_TRUE(lst->OnUpdateToolTip(CPoint(100, 80), info));
  EXPECT_EQ(info.text, L"three");

  Click(QPoint(100, 80));
  EXPECT_EQ(lst->GetCurSel(), 2);
  ASSERT_EQ(host.Count(EventLBSelChanged::EventID, L"lst"), 1);
  auto sel = std::find_if(host.fired.begin(), host.fired.end(),
                          [](const auto& f) { return f.id == EventLBSelChanged::EventID; });
  EXPECT_EQ(sel->name, L"on_listbox_sel_changed");

  // Below the last item: no item, no selection, no event.
  Click(QPoint(100, 120));
  EXPECT_EQ(lst->GetCurSel(), 2);
  EXPECT_EQ(host.Count(EventLBSelChanged::EventID, L"lst"), 1);
}

}  // namespace
