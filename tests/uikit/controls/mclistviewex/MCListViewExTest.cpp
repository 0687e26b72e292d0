#include "tests/uikit/controls/mclistviewex/mclistviewex_fixture.h"

using namespace SOUI;
using mclistviewex_test::MCListViewExTest;

namespace {

TEST_F(MCListViewExTest, LayoutsMakeBothListsWithTheirAttributes) {
  SMCListViewEx* lv = Make(5,
                           L"wantTab=\"1\" canSwapItem=\"0\" colorSwapLine=\"#FF0000\" colorDropBk=\"#0000FF80\""
                           L" dropBkAlpha=\"128\" droplineheight=\"3\" hotTrack=\"1\"",
                           L"mclistviewex2");
  ASSERT_NE(lv, nullptr);
  EXPECT_TRUE(lv->IsClass(L"mclistviewex2"));
  EXPECT_TRUE(lv->IsClass(L"mclistviewex"));
  EXPECT_TRUE(lv->IsWantTab());
  EXPECT_FALSE(lv->CanSwapItem());
  EXPECT_EQ(lv->GetSwapLineColor(), RGBA(0xFF, 0, 0, 0xFF));
  EXPECT_EQ(lv->GetDropFillColor(), RGBA(0, 0, 0xFF, 0x40));  // 0x80 * 128 / 256
  EXPECT_EQ(lv->GetDropLineHeight(), 3);
  EXPECT_EQ(lv->GetHeaderCtrl(), Find<SHeaderCtrlEx>(L"hdr"));
  // An empty colour is refused and the old one stays.
  EXPECT_EQ(lv->SetAttribute(L"colorSwapLine", L""), E_INVALIDARG);
  EXPECT_EQ(lv->GetSwapLineColor(), RGBA(0xFF, 0, 0, 0xFF));
  lv->SetAttribute(L"dropBkAlpha", L"255");
  EXPECT_EQ(lv->GetDropFillColor(), RGBA(0, 0, 0xFF, 0x80));  // the colour's own alpha
}

TEST_F(MCListViewExTest, DefaultsMatchTheListsOfTheProgram) {
  SMCListViewEx* lv = Make(5);
  ASSERT_NE(lv, nullptr);
  EXPECT_FALSE(lv->IsWantTab());
  EXPECT_TRUE(lv->CanSwapItem());
  EXPECT_EQ(lv->GetSwapLineColor(), RGBA(0, 0, 0, 0xFF));
  EXPECT_EQ(lv->GetDropBkColor(), RGBA(0, 0, 0xFF, 0));
  EXPECT_EQ(lv->GetDropLineHeight(), 1);
  EXPECT_TRUE(lv->IsFocusable());
}

TEST_F(MCListViewExTest, TheAdapterHoldsTheSelectionThePanelsShow) {
  SMCListViewEx* lv = Make(30);
  ASSERT_NE(lv, nullptr);
  adapter->SetAnchorAndSelect(1);
  adapter->ToggleSelect(4);
  lv->SetSel(2);
  EXPECT_EQ(lv->GetSel(), 2);
  EXPECT_EQ(adapter->GetSelection(), SelectionList{2});
  EXPECT_TRUE(Checked(lv, 2));
  EXPECT_FALSE(Checked(lv, 1));
  EXPECT_FALSE(Checked(lv, 4));
  EXPECT_TRUE(events.empty());  // without notify

  lv->SetSel(30);  // past the rows: nothing
  EXPECT_EQ(lv->GetSel(), 2);
  lv->SetSel(-7);  // any negative row means none
  EXPECT_EQ(lv->GetSel(), -1);
  EXPECT_EQ(adapter->GetSelection(), SelectionList{-1});
  EXPECT_FALSE(Checked(lv, 2));
}

TEST_F(MCListViewExTest, CancellingTheChangeKeepsTheOldRowAsTheOnlySelection) {
  SMCListViewEx* lv = Make(30);
  ASSERT_NE(lv, nullptr);
  lv->SetSel(1);
  adapter->ToggleSelect(5);  // a wider selection made by the pointer
  cancel = true;
  lv->SetSel(3, TRUE);
  EXPECT_EQ(lv->GetSel(), 1);
  EXPECT_EQ(adapter->GetSelection(), SelectionList{1});
  EXPECT_EQ(events, std::vector<std::wstring>{L"changing 1>3"});
  EXPECT_TRUE(Checked(lv, 1));
  EXPECT_FALSE(Checked(lv, 3));
  EXPECT_FALSE(Checked(lv, 5));
}

TEST_F(MCListViewExTest, SettingTheCurrentRowAgainRaisesOnlyTheChangingEvent) {
  SMCListViewEx* lv = Make(30);
  ASSERT_NE(lv, nullptr);
  lv->SetSel(4, TRUE);
  EXPECT_EQ(events, (std::vector<std::wstring>{L"changing -1>4", L"changed -1>4"}));
  events.clear();
  adapter->ToggleSelect(6);
  lv->SetSel(4, TRUE);
  EXPECT_EQ(events, std::vector<std::wstring>{L"changing 4>4"});
  EXPECT_EQ(adapter->GetSelection(), SelectionList{4});  // still made the only selection
}

TEST_F(MCListViewExTest, KeysMoveTheCurrentRowWithinTheRows) {
  struct Case {
    const char* what;
    int start;
    UINT vk;
    int want;
    int wantScroll;
    bool fires;
  };
  // 30 rows of 20, 10 on screen; a start row is scrolled into view by the key rule first.
  const Case cases[] = {
      {"down on the last row", 29, VK_DOWN, 29, 400, false},
      {"up on row 0", 0, VK_UP, 0, 0, false},
      {"down", 3, VK_DOWN, 4, 0, true},
      {"down from the last visible row scrolls one row", 9, VK_DOWN, 10, 20, true},
      {"down with no current row", -1, VK_DOWN, 0, 0, true},
      {"page down", 0, VK_NEXT, 19, 200, true},
      {"end", 0, VK_END, 29, 400, true},
      {"escape goes to the owner", 3, VK_ESCAPE, 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SMCListViewEx* lv = Make(30);
    ASSERT_NE(lv, nullptr);
    lv->SetSel(c.start);
    lv->EnsureVisible(c.start);
    int scroll = lv->GetScrollPos();
    adapter->ToggleSelect(c.start == 7 ? 8 : 7);  // a second selected row that a move drops
    events.clear();
    Key(lv, c.vk);
    EXPECT_EQ(lv->GetSel(), c.want);
    EXPECT_EQ(lv->GetScrollPos(), c.fires ? c.wantScroll : scroll);
    EXPECT_EQ(!events.empty(), c.fires);
    if (c.fires) {
      EXPECT_EQ(adapter->GetSelection(), SelectionList{c.want});
    }
    host.GetRoot()->DestroyChild(lv);
  }
}

TEST_F(MCListViewExTest, PageUpAndHomeMakeTheFirstVisibleRowCurrent) {
  SMCListViewEx* lv = Make(30);
  ASSERT_NE(lv, nullptr);
  lv->SetScrollPos(400);
  lv->SetSel(29);
  Key(lv, VK_PRIOR);
  EXPECT_EQ(lv->GetScrollPos(), 200);
  EXPECT_EQ(lv->GetSel(), 10);
  Key(lv, VK_HOME);
  EXPECT_EQ(lv->GetScrollPos(), 0);
  EXPECT_EQ(lv->GetSel(), 0);
  EXPECT_EQ(adapter->GetSelection(), SelectionList{0});
}

TEST_F(MCListViewExTest, RowsShrinkingBelowTheCurrentRowLeaveNoneCurrentSilently) {
  SMCListViewEx* lv = Make(30);
  ASSERT_NE(lv, nullptr);
  lv->SetSel(12, TRUE);
  events.clear();
  adapter->rows = 12;
  EXPECT_EQ(lv->GetSel(), 12);  // nothing happens before the adapter tells
  adapter->notifyDataSetChanged();
  EXPECT_EQ(lv->GetSel(), -1);
  EXPECT_TRUE(events.empty());
  Key(lv, VK_DOWN);  // the keyboard starts again from the top
  EXPECT_EQ(lv->GetSel(), 0);
}

TEST_F(MCListViewExTest, ScrollBarsCanBeSwitchedOff) {
  SMCListViewEx* shown = Make(30);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(ShowsScrollThumb(shown));
  host.GetRoot()->DestroyChild(shown);

  SMCListViewEx* hidden = Make(30, L"vscrollshow=\"0\"");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(ShowsScrollThumb(hidden));
  hidden->SetScrollPos(100);  // the rows still scroll by code and keyboard
  EXPECT_EQ(hidden->GetScrollPos(), 100);
  hidden->SetAttribute(L"vscrollshow", L"TRUE");
  EXPECT_TRUE(ShowsScrollThumb(hidden));
}

TEST_F(MCListViewExTest, DividerSkinFillsTheGapBelowEachRow) {
  SMCListViewEx* lv = Make(30, L"dividerSize=\"2\" dividerSkin=\"red_line\"");
  ASSERT_NE(lv, nullptr);
  QImage image = Render();
  // Rows 20 high, 2 apart, below the 24-pixel header: the first gap is at 44 and 45.
  EXPECT_EQ(image.pixelColor(150, 44), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(150, 45), QColor(Qt::red));
  EXPECT_NE(image.pixelColor(150, 40), QColor(Qt::red));
  EXPECT_NE(image.pixelColor(150, 20), QColor(Qt::red));  // never over the header
}

// Rows made from their template, as the program's lists make them.
class TemplateRows : public mclistviewex_test::RowsAdapter {
 public:
  using RowsAdapter::RowsAdapter;
  void getView(int, SItemPanel* row, pugi::xml_node xmlTemplate) override {
    if (row->GetChildrenCount() == 0) row->CreateChildren(xmlTemplate);
  }
};

// A header that shares the list's width out places the rows' columns by its shares, and again
// when the list is resized.
TEST_F(MCListViewExTest, ColumnsFollowAHeaderThatSharesTheListsWidth) {
  Add(L"<mclistviewex name=\"lv\" pos=\"0,0,@600,@224\" headerHeight=\"24\">"
      L"<header2 name=\"hdr\" matchParent=\"1\"><items><item width=\"100\">a</item><item width=\"200\">b</item></items>"
      L"</header2><template itemHeight=\"20\"><window name=\"col0\"/><window name=\"col1\"/></template></mclistviewex>");
  auto* lv = Find<SMCListViewEx>(L"lv");
  ASSERT_NE(lv, nullptr);
  CAutoRefPtr<TemplateRows> rows = AdoptRef(new TemplateRows(3));
  lv->SetAdapter(rows);
  Render();
  auto secondColumn = [lv] {
    SItemPanel* row = lv->GetItemPanel(0);
    SWindow* cell = row ? row->FindChildByName(L"col1") : nullptr;
    return cell ? cell->GetWindowRect() : CRect();
  };
  EXPECT_EQ(secondColumn().left, 200);
  EXPECT_EQ(secondColumn().Width(), 400);

  lv->SetAttribute(L"pos", L"0,0,@450,@224");
  Render();
  EXPECT_EQ(secondColumn().left, 150);
  EXPECT_EQ(secondColumn().Width(), 300);
}

}  // namespace
