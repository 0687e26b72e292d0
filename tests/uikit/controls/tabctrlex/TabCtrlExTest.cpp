#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/scroll/SScrollView.h"
#include "platform/kit/skin/SSkinPool.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/controls/tabctrlex/STabCtrlEx.h"

using namespace SOUI;

namespace {

// Five pages 300, 200, 250, 400 and 100 high, named p0 … p4.
const wchar_t kFivePages[] =
    L"<pageex name=\"p0\" title=\"输出\" size=\"-2,300\"/>"
    L"<pageex name=\"p1\" title=\"声音\" size=\"-2,200\" tip=\"sound\"/>"
    L"<pageex name=\"p2\" title=\"画面\" size=\"-2,250\"/>"
    L"<pageex name=\"p3\" title=\"快捷键\" size=\"-2,400\"/>"
    L"<pageex name=\"p4\" title=\"更多\" size=\"-2,100\"/>";

// What one tab event said: its id, the old and the new page (hover and leave: the tab in both).
struct Seen {
  int id;
  int from;
  int to;
  bool operator==(const Seen&) const = default;
};

class TabCtrlExTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTabCtrlEx(uikit_test::App());
    ASSERT_NE(host.Create(nullptr, 0, 0, 0, 0), nullptr);
    host.ShowWindow(SW_SHOW);
    host.UpdateLayout();
  }

  // A tab control over the whole 600 × 500 root, its strip 100 wide unless `attrs` say otherwise,
  // with the settings dialog's scroll-view style.
  STabCtrlEx* Make(const std::wstring& pages, const std::wstring& attrs = L"tabWidth=\"100\" tabHeight=\"30\"") {
    host.GetRoot()->CreateChildren(
        L"<tabctrlex name=\"tab\" pos=\"0,0,-0,-0\" " + attrs +
        L"><socrollviewStyle sbArrowSize=\"0\" layout=\"vbox\" viewSize=\"-2,-1\" scrollSpeed=\"40\"/>"
        L"<pages>" + pages + L"</pages></tabctrlex>");
    host.UpdateLayout();
    tab = host.FindChildByName2<STabCtrlEx>(L"tab");
    if (!tab) return nullptr;
    view = tab->GetScrollView();
    tab->subscribeEvent(EventTabSelChanging::EventID, [this](EventArgs* e) {
      auto* evt = static_cast<EventTabSelChanging*>(e);
      seen.push_back({e->GetEventID(), static_cast<int>(evt->uOldSel), static_cast<int>(evt->uNewSel)});
      evt->bCancel = cancel;
      return false;
    });
    tab->subscribeEvent(EventTabSelChanged::EventID, [this](EventArgs* e) {
      auto* evt = static_cast<EventTabSelChanged*>(e);
      seen.push_back({e->GetEventID(), static_cast<int>(evt->uOldSel), static_cast<int>(evt->uNewSel)});
      return false;
    });
    tab->subscribeEvent(EventTabItemHover::EventID, [this](EventArgs* e) {
      const int index = static_cast<EventTabItemHover*>(e)->iHover;
      seen.push_back({e->GetEventID(), index, index});
      return false;
    });
    tab->subscribeEvent(EventTabItemLeave::EventID, [this](EventArgs* e) {
      const int index = static_cast<EventTabItemLeave*>(e)->iLeave;
      seen.push_back({e->GetEventID(), index, index});
      return false;
    });
    return tab;
  }
  int Origin() const { return view->GetViewOrigin().y; }
  void ScrollByHand(int y) { view->SetViewOrigin(CPoint(0, y)); }
  std::vector<int> Sections() const {
    std::vector<int> heights;
    for (int i = 0; i < tab->GetItemCount(); ++i) heights.push_back(tab->GetItem(i)->GetSectionHeight());
    return heights;
  }
  static std::vector<Seen> Selected(int from, int to) {
    return {{EventTabSelChanging::EventID, from, to}, {EventTabSelChanged::EventID, from, to}};
  }
  void Key(UINT vk) { tab->SSendMessage(WM_KEYDOWN, vk); }
  void Mouse(UINT msg, int x, int y) { tab->SSendMessage(msg, 0, MAKELPARAM(x, y)); }

  kit_test::EventHost host{L"LAYOUT:tab_host"};
  STabCtrlEx* tab = nullptr;
  SScrollView* view = nullptr;
  std::vector<Seen> seen;
  bool cancel = false;
};

TEST_F(TabCtrlExTest, PagesStackRightOfTheStripAndTheLastReachesTheTop) {
  ASSERT_TRUE(Make(kFivePages));
  EXPECT_EQ(tab->GetItemCount(), 5);
  EXPECT_EQ(tab->GetCurSel(), 0);
  EXPECT_EQ(view->GetWindowRect(), CRect(100, 0, 600, 500));
  EXPECT_EQ(Sections(), (std::vector<int>{300, 200, 250, 400, 500}));
  EXPECT_EQ(view->GetViewSize().cy, 1650);
  EXPECT_EQ(tab->GetItem(3)->GetWindowRect(), CRect(100, 750, 600, 1150));
  EXPECT_EQ(Origin(), 0);
  EXPECT_TRUE(seen.empty());
}

TEST_F(TabCtrlExTest, SelectingScrollsThePageToTheTopWithoutReportingTheMove) {
  ASSERT_TRUE(Make(kFivePages));
  EXPECT_TRUE(tab->SetCurSel(3));
  EXPECT_EQ(tab->GetCurSel(), 3);
  EXPECT_EQ(Origin(), 750);
  EXPECT_EQ(tab->GetItem(3)->GetWindowRect().top, 0);
  EXPECT_EQ(seen, Selected(0, 3));
  EXPECT_EQ(host.Count(EventScrollViewOriginChanged::EventID), 0);

  seen.clear();
  EXPECT_TRUE(tab->SetCurSel(4));  // the stretched last page can come to the top too
  EXPECT_EQ(Origin(), 1150);
  EXPECT_TRUE(tab->SetCurSel(1, FALSE));  // without scroll the view stays
  EXPECT_EQ(Origin(), 1150);
  EXPECT_EQ(host.Count(EventTabSelChanged::EventID), 3);  // the dialog hears of each change
}

TEST_F(TabCtrlExTest, ScrollingByHandSelectsThePageAtTheTop) {
  ASSERT_TRUE(Make(kFivePages));
  ScrollByHand(600);
  EXPECT_EQ(tab->GetCurSel(), 2);
  EXPECT_EQ(Origin(), 600);  // a page chosen by scrolling does not snap
  ScrollByHand(750);
  EXPECT_EQ(tab->GetCurSel(), 3);
  std::vector<Seen> want = Selected(0, 2);
  for (const Seen& s : Selected(2, 3)) want.push_back(s);
  EXPECT_EQ(seen, want);

  seen.clear();
  ScrollByHand(760);  // still page 3
  view->SSendMessage(WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(Origin(), 800);  // one notch of "scrollSpeed"
  EXPECT_EQ(tab->GetCurSel(), 3);
  EXPECT_TRUE(seen.empty());
}

TEST_F(TabCtrlExTest, TheCurrentPageAgainChangesNothingUnlessAutoItemHead) {
  ASSERT_TRUE(Make(kFivePages, L"tabWidth=\"100\" tabHeight=\"30\" autoItemHead=\"FALSE\""));
  ScrollByHand(800);
  seen.clear();
  EXPECT_FALSE(tab->SetCurSel(3));
  EXPECT_EQ(Origin(), 800);
  EXPECT_TRUE(seen.empty());

  EXPECT_EQ(tab->SetAttribute(L"autoItemHead", L"1"), S_FALSE);
  EXPECT_TRUE(tab->SetCurSel(3));
  EXPECT_EQ(Origin(), 750);  // back to the page's top
  EXPECT_TRUE(seen.empty());
}

TEST_F(TabCtrlExTest, RefusedChangesLeavePageAndScrollAlone) {
  ASSERT_TRUE(Make(kFivePages));
  ASSERT_TRUE(tab->SetCurSel(2));
  seen.clear();
  cancel = true;
  EXPECT_FALSE(tab->SetCurSel(4));
  EXPECT_EQ(tab->GetCurSel(), 2);
  EXPECT_EQ(Origin(), 500);
  EXPECT_EQ(seen, (std::vector<Seen>{{EventTabSelChanging::EventID, 2, 4}}));

  seen.clear();
  cancel = false;
  for (int index : {-1, -5, 5}) EXPECT_FALSE(tab->SetCurSel(index)) << index;
  EXPECT_EQ(tab->GetCurSel(), 2);
  EXPECT_EQ(Origin(), 500);
  EXPECT_TRUE(seen.empty());
}

TEST_F(TabCtrlExTest, KeysStepWithWrapAroundAndJumpToTheEnds) {
  ASSERT_TRUE(Make(kFivePages));
  struct Step {
    UINT vk;
    int page;
  };
  const Step steps[] = {{VK_LEFT, 4}, {VK_RIGHT, 0}, {VK_DOWN, 1}, {VK_UP, 0}, {VK_UP, 4},
                        {VK_DOWN, 0}, {VK_END, 4},   {VK_HOME, 0}, {VK_RIGHT, 1}};
  for (const Step& s : steps) {
    Key(s.vk);
    EXPECT_EQ(tab->GetCurSel(), s.page) << "key " << s.vk;
    EXPECT_EQ(Origin(), std::vector<int>({0, 300, 500, 750, 1150})[s.page]) << "key " << s.vk;
  }
  BOOL handled = TRUE;
  tab->SSendMessage(WM_KEYDOWN, 'A', 0, &handled);
  EXPECT_FALSE(handled);
  EXPECT_EQ(tab->SSendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS));
}

TEST_F(TabCtrlExTest, RemovingPagesKeepsTheSelectionOnARealPage) {
  ASSERT_TRUE(Make(L"<pageex name=\"p0\" size=\"-2,300\"/><pageex name=\"p1\" size=\"-2,200\"/>"
                   L"<pageex name=\"p2\" size=\"-2,250\"/><pageex name=\"p3\" size=\"-2,400\"/>"));
  ASSERT_TRUE(tab->SetCurSel(1));
  seen.clear();
  EXPECT_TRUE(tab->RemoveItem(1, 10));  // the current page: 10 is clamped to the last of three
  ASSERT_EQ(tab->GetItemCount(), 3);
  EXPECT_EQ(tab->GetCurSel(), 2);
  EXPECT_EQ(tab->GetItem(2)->GetName(), L"p3");
  EXPECT_EQ(Sections(), (std::vector<int>{300, 250, 500}));
  EXPECT_EQ(Origin(), 550);
  EXPECT_EQ(seen, Selected(-1, 2));

  seen.clear();
  EXPECT_TRUE(tab->RemoveItem(0));  // before the current page: it keeps its page
  EXPECT_EQ(tab->GetCurSel(), 1);
  EXPECT_EQ(tab->GetItem(1)->GetName(), L"p3");
  EXPECT_FALSE(tab->RemoveItem(2));
  EXPECT_FALSE(tab->RemoveItem(-1));
  EXPECT_TRUE(seen.empty());

  tab->RemoveAllItems();
  EXPECT_EQ(tab->GetItemCount(), 0);
  EXPECT_EQ(tab->GetCurSel(), -1);
  EXPECT_EQ(view->GetChildrenCount(), 0);
  EXPECT_FALSE(tab->SetCurSel(0));
  Key(VK_LEFT);  // nothing to step to
  EXPECT_EQ(tab->GetCurSel(), -1);

  seen.clear();
  EXPECT_EQ(tab->InsertItem(L"<pageex name=\"again\"/>"), 0);  // a first page becomes current
  EXPECT_EQ(tab->GetCurSel(), 0);
  EXPECT_EQ(seen, Selected(-1, 0));
}

TEST_F(TabCtrlExTest, InsertedPagesTakeTheirPlaceInTheStripAndTheView) {
  ASSERT_TRUE(Make(kFivePages + std::wstring(L"<page name=\"stock\"/><button name=\"b\"/>")));
  EXPECT_EQ(tab->GetItemCount(), 5);  // only "pageex" elements make pages
  ASSERT_TRUE(tab->SetCurSel(3));
  seen.clear();

  EXPECT_EQ(tab->InsertItem(L"<pageex name=\"new\" title=\"新\" size=\"-2,50\"/>", 1), 1);
  EXPECT_EQ(tab->GetCurSel(), 4);
  EXPECT_EQ(tab->GetItem(4)->GetName(), L"p3");
  EXPECT_EQ(view->GetChild(1)->GetName(), L"new");
  EXPECT_EQ(Sections(), (std::vector<int>{300, 50, 200, 250, 400, 500}));
  EXPECT_EQ(tab->GetItem(1)->GetWindowRect().top - tab->GetItem(0)->GetWindowRect().top, 300);
  EXPECT_EQ(tab->GetItem(2)->GetWindowRect().top - tab->GetItem(1)->GetWindowRect().top, 50);
  EXPECT_TRUE(seen.empty());

  EXPECT_EQ(tab->InsertItem(L"<pageex name=\"tail\"/>", -1), 6);
  EXPECT_EQ(tab->InsertItem(L"<page name=\"stock\"/>"), -1);
  EXPECT_EQ(tab->InsertItem(L"not xml <"), -1);
  EXPECT_EQ(tab->GetItemCount(), 7);
}

TEST_F(TabCtrlExTest, AControlMadeInCodeStacksItsPagesWithoutAStyle) {
  auto* made = new STabCtrlEx;
  made->SetAttribute(L"pos", L"0,0,-0,-0", TRUE);
  made->SetAttribute(L"tabWidth", L"100", TRUE);
  host.GetRoot()->InsertChild(made);
  EXPECT_EQ(made->GetCurSel(), 0);
  EXPECT_EQ(made->InsertItem(L"<pageex size=\"-2,300\"/>"), 0);
  EXPECT_EQ(made->GetCurSel(), 0);  // the first page becomes current
  EXPECT_EQ(made->InsertItem(L"<pageex size=\"-2,200\"/>"), 1);
  host.UpdateLayout();
  EXPECT_EQ(made->GetItem(1)->GetWindowRect(), CRect(100, 300, 600, 800));
  EXPECT_TRUE(made->SetCurSel(1));
  EXPECT_EQ(made->GetScrollView()->GetViewOrigin().y, 300);
}

TEST_F(TabCtrlExTest, PointerSelectsAndHoversTabs) {
  ASSERT_TRUE(Make(kFivePages, L"tabWidth=\"100\" tabHeight=\"30\" tabInterSize=\"10\" tabPos=\"5\""));
  EXPECT_EQ(tab->GetTitleRect(), CRect(0, 0, 100, 500));
  EXPECT_EQ(tab->GetItemRect(1), CRect(0, 45, 100, 75));
  EXPECT_TRUE(tab->GetItemRect(5).IsRectEmpty());
  EXPECT_EQ(tab->HitTest(CPoint(50, 44)), -1);  // in the gap
  EXPECT_EQ(tab->HitTest(CPoint(150, 50)), -1);  // over the pages

  Mouse(WM_MOUSEMOVE, 50, 50);
  Mouse(WM_MOUSEMOVE, 60, 60);  // the same tab: no new event
  Mouse(WM_MOUSEMOVE, 50, 90);
  Mouse(WM_MOUSELEAVE, 0, 0);
  const int hover = EventTabItemHover::EventID, leave = EventTabItemLeave::EventID;
  EXPECT_EQ(seen, (std::vector<Seen>{{hover, 1, 1}, {leave, 1, 1}, {hover, 2, 2}, {leave, 2, 2}}));

  seen.clear();
  Mouse(WM_LBUTTONDOWN, 50, 130);
  Mouse(WM_LBUTTONUP, 50, 130);
  EXPECT_EQ(tab->GetCurSel(), 3);
  EXPECT_EQ(Origin(), 750);
  EXPECT_EQ(seen, Selected(0, 3));
  Mouse(WM_LBUTTONDOWN, 50, 300);  // below the last tab
  EXPECT_EQ(tab->GetCurSel(), 3);
}

TEST_F(TabCtrlExTest, TabsOutsideTheStripAreClippedAwayAndAHiddenStripGivesThePagesAll) {
  ASSERT_TRUE(Make(kFivePages, L"tabSize=\"100,200\""));
  EXPECT_EQ(tab->GetItemRect(2), CRect(0, 400, 100, 500));
  EXPECT_TRUE(tab->GetItemRect(3).IsRectEmpty());
  EXPECT_EQ(tab->HitTest(CPoint(50, 499)), 2);

  EXPECT_EQ(tab->SetAttribute(L"tabWidth", L"0"), S_OK);
  EXPECT_EQ(tab->SetAttribute(L"tabHeight", L"0x0"), S_OK);
  host.UpdateLayout();
  EXPECT_EQ(view->GetWindowRect(), CRect(0, 0, 600, 500));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(tab->GetItemRect(i).IsRectEmpty());
  Mouse(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(tab->GetCurSel(), 0);
  EXPECT_TRUE(tab->SetCurSel(L"快捷键"));  // the dialog's buttons still select
  EXPECT_EQ(Origin(), 750);
}

TEST_F(TabCtrlExTest, AttributesAndTheirRefusals) {
  ASSERT_TRUE(Make(kFivePages, L"curSel=\"2\""));
  EXPECT_EQ(tab->GetCurSel(), 2);
  EXPECT_EQ(Origin(), 0);  // nothing is scrolled at creation
  EXPECT_EQ(tab->GetTabWidth(), kFallbackTabWidth);  // no size and no skin
  EXPECT_EQ(tab->GetTabHeight(), kFallbackTabHeight);

  EXPECT_EQ(tab->SetAttribute(L"tabSize", L"40"), E_INVALIDARG);
  EXPECT_EQ(tab->SetAttribute(L"tabSize", L"0x28,20"), S_OK);
  EXPECT_EQ(tab->GetTabWidth(), 40);
  EXPECT_EQ(tab->GetTabHeight(), 20);
  tab->SSendMessage(UM_SETSCALE, 150);
  EXPECT_EQ(tab->GetTabWidth(), 60);
  EXPECT_EQ(tab->GetTabHeight(), 30);

  for (const wchar_t* dir : {L"hori", L"horizontal", L"vert", L"vertical"})
    EXPECT_TRUE(SUCCEEDED(tab->SetAttribute(L"textDir", dir))) << dir;
  for (const wchar_t* dir : {L"Vertical", L"up", L""}) EXPECT_EQ(tab->SetAttribute(L"textDir", dir), E_FAIL) << dir;

  STabPageEx* page = tab->GetItem(0);
  EXPECT_EQ(page->SetAttribute(L"desireSize", L"120"), E_INVALIDARG);
  EXPECT_EQ(page->SetAttribute(L"desireSize", L"1,2,3"), E_INVALIDARG);
  EXPECT_EQ(page->GetDesiredSize(500, 500), CSize(0, 300));
  EXPECT_EQ(page->SetAttribute(L"desireSize", L"-2,120"), S_OK);
  EXPECT_EQ(page->GetDesiredSize(500, 500), CSize(500, 120));
  EXPECT_TRUE(page->IsClass(L"pageex"));
  EXPECT_TRUE(page->IsClass(L"window"));
}

TEST_F(TabCtrlExTest, PagesAreFoundByTitleOrNameAndTheirTipsShowOnTheirTabs) {
  ASSERT_TRUE(Make(kFivePages));
  EXPECT_EQ(tab->GetPageIndex(L"画面", TRUE), 2);
  EXPECT_EQ(tab->GetPageIndex(L"p4", FALSE), 4);
  EXPECT_EQ(tab->GetPageIndex(L"p4", TRUE), -1);
  EXPECT_EQ(tab->GetPage(L"p1", FALSE), tab->GetItem(1));
  EXPECT_EQ(tab->GetPage(L"nothing", FALSE), nullptr);
  EXPECT_FALSE(tab->SetCurSel(L"nothing"));
  EXPECT_TRUE(tab->SetCurSel(L"p2", FALSE));
  EXPECT_EQ(Origin(), 500);

  EXPECT_TRUE(tab->SetItemTitle(0, L"Output"));
  EXPECT_EQ(tab->GetItem(0)->GetTitle(), L"Output");
  EXPECT_FALSE(tab->SetItemTitle(5, L"x"));

  SWindow::ToolTipInfo info;
  ASSERT_TRUE(tab->OnUpdateToolTip(CPoint(50, 40), info));
  EXPECT_EQ(info.swnd, tab);
  EXPECT_EQ(info.cookie, 1u);
  EXPECT_EQ(info.rcTarget, CRect(0, 30, 100, 60));
  EXPECT_EQ(info.text, L"sound");
  EXPECT_FALSE(tab->OnUpdateToolTip(CPoint(50, 10), info));  // page 0 has no tip
  EXPECT_FALSE(tab->GetItem(1)->OnUpdateToolTip(CPoint(150, 350), info));
}

TEST_F(TabCtrlExTest, StripDrawsEachTabInItsStateWithGapsAndFrame) {
  pugi::xml_document skins;
  skins.load_string(
      "<skin><colorrect name=\"tabex.tab\" normal=\"#00FF00\" hover=\"#FF0000\" pushdown=\"#0000FF\"/>"
      "<colorrect name=\"tabex.gap\" normal=\"#FFFF00\"/><colorrect name=\"tabex.frame\" normal=\"#FF00FF\"/></skin>");
  SSkinPoolMgr::Instance().GlobalPool()->LoadSkins(skins.document_element());
  ASSERT_TRUE(Make(kFivePages, L"tabSkin=\"tabex.tab\" tabWidth=\"100\" tabHeight=\"30\" tabInterSize=\"10\" "
                               L"tabInterSkin=\"tabex.gap\" frameSkin=\"tabex.frame\" textDir=\"vert\" text-x=\"4\""));
  Mouse(WM_MOUSEMOVE, 50, 50);
  const QImage img = host.GetNativeWidget()->grab().toImage();
  EXPECT_EQ(img.pixel(90, 5), qRgb(0, 0, 255));     // current
  EXPECT_EQ(img.pixel(90, 45), qRgb(255, 0, 0));    // under the pointer
  EXPECT_EQ(img.pixel(90, 85), qRgb(0, 255, 0));    // normal
  EXPECT_EQ(img.pixel(90, 35), qRgb(255, 255, 0));  // gap
  EXPECT_EQ(img.pixel(90, 300), qRgb(255, 255, 255));  // below the tabs: the strip is empty
  EXPECT_EQ(img.pixel(595, 495), qRgb(255, 0, 255));  // the frame under the page area
  EXPECT_EQ(tab->GetTabWidth(), 100);
}

// The box around the reddish pixels inside `area` (smoothed text is red only at its core).
QRect RedInkBox(const QImage& img, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) < 120) box |= QRect(x, y, 1, 1);
  return box;
}

TEST_F(TabCtrlExTest, VerticalTitlesRunDownTheTab) {
  // The current tab's text colour is the pushed one; no skin, so the tab is drawn plain.
  ASSERT_TRUE(Make(L"<pageex title=\"WWWW\"/>", L"tabWidth=\"150\" tabHeight=\"200\" colorTextPush=\"#FF0000\""));
  const QRect strip(0, 0, 150, 200);
  QRect flat = RedInkBox(host.GetNativeWidget()->grab().toImage(), strip);
  ASSERT_FALSE(flat.isEmpty());
  EXPECT_GT(flat.width(), flat.height());

  for (const wchar_t* offsets : {L"-1", L"10"}) {
    tab->SetAttribute(L"textDir", L"vertical");
    tab->SetAttribute(L"text-x", offsets);
    tab->SetAttribute(L"text-y", offsets);
    const QRect column = RedInkBox(host.GetNativeWidget()->grab().toImage(), strip);
    ASSERT_FALSE(column.isEmpty()) << offsets;
    EXPECT_GT(column.height(), column.width()) << offsets;
    if (offsets[0] == L'1') EXPECT_LT(column.left(), 30);  // from the offsets, not centred
    else EXPECT_GT(column.left(), 50);                     // centred in the tab
  }
}

}  // namespace
