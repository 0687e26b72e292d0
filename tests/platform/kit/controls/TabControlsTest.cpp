#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/tab/STabCtrl.h"
#include "tests/platform/kit/controls/controls_fixture.h"

using namespace SOUI;
using kit_test::ControlsTest;

namespace {

TEST_F(ControlsTest, TabsSwitchPagesByClickKeysAndCode) {
  Add(L"<tabctrl name=\"tab_main\" pos=\"10,10,@300,@200\" tabWidth=\"60\" tabHeight=\"30\">"
      L"  <page title=\"输出\"><window name=\"p0\" pos=\"0,0,-0,-0\" colorBkgnd=\"#FF0000\"/></page>"
      L"  <page title=\"声音\"><window name=\"p1\" pos=\"0,0,-0,-0\" colorBkgnd=\"#00FF00\"/></page>"
      L"  <page title=\"画面\"><window name=\"p2\" pos=\"0,0,-0,-0\" colorBkgnd=\"#0000FF\"/></page>"
      L"</tabctrl>");
  auto* tab = Find<STabCtrl>(L"tab_main");
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->GetItemCount(), 3);
  EXPECT_EQ(tab->GetCurSel(), 0);
  EXPECT_EQ(tab->GetItem(1)->GetWindowRect(), CRect(10, 40, 310, 210));
  EXPECT_EQ(tab->GetItemRect(1), CRect(70, 10, 130, 40));
  EXPECT_EQ(Render().pixel(100, 100), qRgb(255, 0, 0));

  std::vector<std::pair<int, int>> changes;
  tab->subscribeEvent(EventTabSelChanged::EventID, [&](EventArgs* e) {
    auto* evt = static_cast<EventTabSelChanged*>(e);
    changes.push_back({static_cast<int>(evt->uOldSel), static_cast<int>(evt->uNewSel)});
    return false;
  });
  Click(QPoint(100, 25));
  EXPECT_EQ(tab->GetCurSel(), 1);
  EXPECT_FALSE(tab->GetItem(0)->IsVisible());
  EXPECT_TRUE(tab->GetItem(1)->IsVisible());
  EXPECT_EQ(Render().pixel(100, 100), qRgb(0, 255, 0));
  EXPECT_EQ(host.Count(EventTabSelChanging::EventID, L"tab_main"), 1);
  EXPECT_EQ(host.Count(EventTabSelChanged::EventID, L"tab_main"), 1);
  EXPECT_GE(host.Count(EventTabItemHover::EventID, L"tab_main"), 1);

  Focus(tab);
  QTest::keyClick(window, Qt::Key_Right);
  EXPECT_EQ(tab->GetCurSel(), 2);
  EXPECT_EQ(Render().pixel(100, 100), qRgb(0, 0, 255));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1], std::make_pair(1, 2));

  // A handler may refuse the change.
  tab->subscribeEvent(EventTabSelChanging::EventID, [](EventArgs* e) {
    static_cast<EventTabSelChanging*>(e)->bCancel = true;
    return true;
  });
  EXPECT_FALSE(tab->SetCurSel(L"输出"));
  EXPECT_EQ(tab->GetCurSel(), 2);

  QTest::mouseMove(window, QPoint(300, 230));  // off the strip
  EXPECT_GE(host.Count(EventTabItemLeave::EventID, L"tab_main"), 1);
}

TEST_F(ControlsTest, TabWithoutStripFillsWithItsPages) {
  Add(L"<tabctrl name=\"tab_opt\" pos=\"10,10,@200,@100\" tabHeight=\"0\" curSel=\"1\">"
      L"  <page title=\"a\"/><page title=\"b\"/>"
      L"</tabctrl>");
  auto* tab = Find<STabCtrl>(L"tab_opt");
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->GetCurSel(), 1);
  EXPECT_EQ(tab->GetItem(1)->GetWindowRect(), CRect(10, 10, 210, 110));
  EXPECT_EQ(tab->HitTest(CPoint(20, 20)), -1);
  EXPECT_EQ(tab->InsertItem(L"<page title=\"c\"/>"), 2);
  EXPECT_TRUE(tab->SetCurSel(L"c"));
  EXPECT_TRUE(tab->RemoveItem(0));
  EXPECT_EQ(tab->GetCurSel(), 1);
  EXPECT_EQ(tab->GetItem(1)->GetTitle(), L"c");
}

}  // namespace
