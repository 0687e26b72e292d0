#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/kit/host/SHostWnd.h"
#include "tests/platform/kit/kit_test_app.h"

using namespace SOUI;

namespace {

struct TipLog {
  std::vector<std::wstring> updates;
  std::vector<UINT> relayed;
  int clears = 0;
  int made = 0;
  int destroyed = 0;
};

class RecordingTip : public IToolTip {
 public:
  explicit RecordingTip(TipLog* log) : log_(log) {}
  BOOL PreTranslateMessage(MSG* msg) override {
    RelayEvent(msg);
    return FALSE;
  }
  void UpdateTip(const TIPID&, RECT, const std::wstring& text, int) override { log_->updates.push_back(text); }
  void ClearTip() override { ++log_->clears; }
  void RelayEvent(const MSG* msg) override { log_->relayed.push_back(msg->message); }

 private:
  TipLog* log_;
};

class RecordingTipFactory : public IToolTipFactory {
 public:
  TipLog log;
  IToolTip* CreateToolTip(HWND) override {
    ++log.made;
    return new RecordingTip(&log);
  }
  void DestroyToolTip(IToolTip* tip) override {
    ++log.destroyed;
    delete tip;
  }
};

// A control whose left and right halves have tips of their own.
class SHalves : public SWindow {
  SOUI_CLASS_NAME_EX(SHalves, SWindow, L"halves", Window)
 public:
  bool OnUpdateToolTip(CPoint pt, ToolTipInfo& info) override {
    CRect rc = GetWindowRect();
    bool left = pt.x < rc.CenterPoint().x;
    info.swnd = this;
    info.cookie = left ? 1 : 2;
    info.rcTarget = left ? CRect(rc.left, rc.top, rc.CenterPoint().x, rc.bottom) : CRect(rc.CenterPoint().x, rc.top, rc.right, rc.bottom);
    info.text = left ? L"west" : L"east";
    return true;
  }
};

TEST(HostTooltipTest, PartsOfAControlGiveTheirOwnTips) {
  SApplication* app = kit_test::App();
  app->TplRegisterFactory<SHalves>();
  RecordingTipFactory factory;
  app->SetToolTipFactory(&factory);
  {
    SHostWnd host(L"LAYOUT:tip_host");
    ASSERT_NE(host.Create(nullptr), nullptr);
    host.GetRoot()->DestroyAllChildren();
    host.GetRoot()->CreateChildren(L"<halves size=\"-2,-2\"/>");
    host.ShowWindow(SW_SHOW);
    host.UpdateLayout();
    QWindow* w = host.GetNativeWidget()->windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    for (int x : {20, 30, 150, 160, 40}) QTest::mouseMove(w, QPoint(x, 50));
    EXPECT_EQ(factory.log.updates, (std::vector<std::wstring>{L"west", L"east", L"west"}));
  }
  app->SetToolTipFactory(nullptr);
}

TEST(HostTooltipTest, HostMakesItsTooltipAndFeedsItTipsAndMouseMessages) {
  SApplication* app = kit_test::App();
  RecordingTipFactory factory;
  app->SetToolTipFactory(&factory);
  {
    SHostWnd host(L"LAYOUT:tip_host");
    ASSERT_NE(host.Create(nullptr), nullptr);
    EXPECT_EQ(factory.log.made, 1);
    EXPECT_TRUE(app->GetMsgLoop()->HasMessageFilter(host.GetToolTip()));
    host.ShowWindow(SW_SHOW);
    host.UpdateLayout();
    QWindow* w = host.GetNativeWidget()->windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::mouseMove(w, QPoint(30, 30));
    QTest::mouseMove(w, QPoint(130, 30));  // the right control has no tip
    EXPECT_EQ(factory.log.updates, std::vector<std::wstring>{L"the left one"});
    EXPECT_GE(factory.log.clears, 1);
    EXPECT_NE(std::find(factory.log.relayed.begin(), factory.log.relayed.end(), WM_MOUSEMOVE), factory.log.relayed.end());
    host.DestroyWindow();
    EXPECT_EQ(factory.log.destroyed, 1);
    EXPECT_EQ(host.GetToolTip(), nullptr);
  }
  app->SetToolTipFactory(nullptr);
}

// A disabled control gets no mouse of its own (the pointer over it reaches its parent), yet its tip
// shows; a disabled control without one leaves its parent's.
TEST(HostTooltipTest, ADisabledControlStillGivesItsTip) {
  SApplication* app = kit_test::App();
  RecordingTipFactory factory;
  app->SetToolTipFactory(&factory);
  {
    SHostWnd host(L"LAYOUT:tip_host");
    ASSERT_NE(host.Create(nullptr), nullptr);
    host.GetRoot()->DestroyAllChildren();
    host.GetRoot()->SetAttribute(L"tip", L"cell");
    host.GetRoot()->CreateChildren(L"<window size=\"100,-2\" enable=\"0\" tip=\"whole name\"/><window size=\"100,-2\" enable=\"0\"/>");
    host.ShowWindow(SW_SHOW);
    host.UpdateLayout();
    QWindow* w = host.GetNativeWidget()->windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    for (int x : {30, 35, 130, 135}) QTest::mouseMove(w, QPoint(x, 20));
    EXPECT_EQ(factory.log.updates, (std::vector<std::wstring>{L"whole name", L"cell"}));
  }
  app->SetToolTipFactory(nullptr);
}

}  // namespace
