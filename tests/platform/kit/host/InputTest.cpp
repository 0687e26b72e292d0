#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <vector>

#include "platform/kit/host/SHostWnd.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;

namespace {

// A control that records the messages it is sent.
class SProbe : public SWindow {
  SOUI_CLASS_NAME_EX(SProbe, SWindow, L"probe", Window)
 public:
  struct Entry {
    UINT msg;
    WPARAM wp;
    CPoint pt;
  };
  std::vector<Entry> log;

  BOOL ProcessSwndMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
    if (msg != WM_PAINT) log.push_back({msg, wp, CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))});
    if (msg == WM_KEYDOWN || msg == WM_CHAR) return TRUE;
    return SWindow::ProcessSwndMessage(msg, wp, lp, result);
  }
  int Count(UINT msg) const {
    int n = 0;
    for (const Entry& e : log) n += e.msg == msg;
    return n;
  }
  const Entry* Last(UINT msg) const {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->msg == msg) return &*it;
    return nullptr;
  }
};

class CountingHost : public SHostWnd {
 public:
  using SHostWnd::SHostWnd;
  std::vector<std::wstring> unhandled;
  BOOL _HandleEvent(EventArgs* evt) override {
    unhandled.push_back(evt->nameFrom);
    return TRUE;
  }
};

class HostInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit_test::App()->TplRegisterFactory<SProbe>();
    ASSERT_NE(host.Create(nullptr, 0, 0, 0, 0), nullptr);
    host.ShowWindow(SW_SHOW);
    host.UpdateLayout();
    window = host.GetNativeWidget()->windowHandle();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    left = host.FindChildByName2<SProbe>(L"left");
    right = host.FindChildByName2<SProbe>(L"right");
    ASSERT_TRUE(left && right);
  }

  CountingHost host{L"LAYOUT:input_host"};
  QWindow* window = nullptr;
  SProbe* left = nullptr;
  SProbe* right = nullptr;
};

TEST_F(HostInputTest, MouseReachesTheControlUnderItWithHoverAndLeave) {
  // Shared: the controls outlive this test's locals and still raise leave events as they go.
  auto events = std::make_shared<std::vector<std::pair<SWindow*, int>>>();
  for (SWindow* control : {static_cast<SWindow*>(left), static_cast<SWindow*>(right)}) {
    for (int id : {int(EventSwndMouseHover::EventID), int(EventSwndMouseLeave::EventID)}) {
      control->subscribeEvent(id, [events, control](EventArgs* e) {
        events->emplace_back(control, e->GetEventID());
        return true;
      });
    }
  }
  QTest::mouseMove(window, QPoint(50, 40));
  EXPECT_EQ(left->Count(WM_MOUSEHOVER), 1);
  EXPECT_TRUE(left->GetState() & WndState_Hover);
  QTest::mouseMove(window, QPoint(150, 40));
  EXPECT_EQ(left->Count(WM_MOUSELEAVE), 1);
  EXPECT_FALSE(left->GetState() & WndState_Hover);
  EXPECT_EQ(right->Count(WM_MOUSEHOVER), 1);
  // Leaving one control and coming to rest over the next raise their own events.
  EXPECT_EQ(*events, (std::vector<std::pair<SWindow*, int>>{{left, 9001}, {right, 9000}}));
  ASSERT_NE(right->Last(WM_MOUSEMOVE), nullptr);
  // Points are in the host's client coordinates.
  EXPECT_EQ(right->Last(WM_MOUSEMOVE)->pt, CPoint(150, 40));
  EXPECT_GE(right->Count(WM_SETCURSOR), 1);
  EXPECT_EQ(right->GetWidget()->cursor().shape(), Qt::PointingHandCursor);

  QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, QPoint(160, 30));
  EXPECT_EQ(right->Count(WM_LBUTTONDOWN), 1);
  EXPECT_EQ(right->Count(WM_LBUTTONUP), 1);
  EXPECT_TRUE(right->Last(WM_LBUTTONDOWN)->wp & MK_CONTROL);
  EXPECT_EQ(left->Count(WM_LBUTTONDOWN), 0);
}

TEST_F(HostInputTest, CaptureHoldsDuringADrag) {
  QTest::mouseMove(window, QPoint(50, 40));
  QTest::mousePress(window, Qt::LeftButton, {}, QPoint(50, 40));
  QTest::mouseMove(window, QPoint(150, 45));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(150, 45));
  ASSERT_NE(left->Last(WM_MOUSEMOVE), nullptr);
  EXPECT_EQ(left->Last(WM_MOUSEMOVE)->pt, CPoint(150, 45));
  EXPECT_EQ(left->Count(WM_LBUTTONUP), 1);
  EXPECT_EQ(right->Count(WM_LBUTTONUP), 0);
  EXPECT_EQ(right->Count(WM_MOUSEMOVE), 0);
  // Released outside the control: no command.
  EXPECT_TRUE(host.unhandled.empty());

  // An explicit capture keeps the mouse after the button is up too.
  left->SetCapture();
  EXPECT_EQ(SWindow::GetCapture(), left);
  int before = left->Count(WM_MOUSEMOVE);
  QTest::mouseMove(window, QPoint(170, 20));
  EXPECT_GT(left->Count(WM_MOUSEMOVE), before);
  left->ReleaseCapture();
  EXPECT_EQ(SWindow::GetCapture(), nullptr);
}

TEST_F(HostInputTest, KeysGoToTheFocusedControlAndTabMovesFocus) {
  host.GetNativeWidget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  left->SetFocus();
  ASSERT_EVENTUALLY(left->IsFocused());
  EXPECT_GE(left->Count(WM_SETFOCUS), 1);
  QTest::keyClick(window, Qt::Key_A);
  ASSERT_NE(left->Last(WM_KEYDOWN), nullptr);
  EXPECT_EQ(left->Last(WM_KEYDOWN)->wp, static_cast<WPARAM>('A'));
  ASSERT_NE(left->Last(WM_CHAR), nullptr);
  EXPECT_EQ(left->Last(WM_CHAR)->wp, static_cast<WPARAM>('a'));
  QTest::keyClick(window, Qt::Key_Tab);
  ASSERT_EVENTUALLY(right->IsFocused());
  EXPECT_GE(left->Count(WM_KILLFOCUS), 1);
  QTest::keyClick(window, Qt::Key_Left);
  ASSERT_NE(right->Last(WM_KEYDOWN), nullptr);
  EXPECT_EQ(right->Last(WM_KEYDOWN)->wp, static_cast<WPARAM>(VK_LEFT));
}

TEST_F(HostInputTest, TimersFireByIdUntilKilled) {
  left->SetTimer(1, 10);
  left->SetTimer(7, 15);
  auto fired = [&](WPARAM id) {
    int n = 0;
    for (const auto& e : left->log) n += e.msg == WM_TIMER && e.wp == id;
    return n;
  };
  ASSERT_EVENTUALLY_WITHIN(fired(1) >= 2 && fired(7) >= 2, 10000);
  left->KillTimer(1);
  int ones = fired(1);
  int sevens = fired(7);
  ASSERT_EVENTUALLY_WITHIN(fired(7) >= sevens + 3, 10000);
  EXPECT_EQ(fired(1), ones);
  left->KillTimer(7);
}

TEST_F(HostInputTest, CommandEventsReachSubscribersAndMutedOnesDoNot) {
  int seen = 0;
  left->subscribeEvent(EventCmd::EventID, [&](EventArgs* e) {
    ++seen;
    EXPECT_EQ(e->nameFrom, L"left");
    return false;  // not handled: the host sees it too
  });
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(50, 40));
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(host.unhandled, std::vector<std::wstring>{L"left"});

  left->GetEventSet()->setMutedState(true);
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(50, 40));
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(host.unhandled.size(), 1u);
  left->GetEventSet()->setMutedState(false);

  left->GetEventSet()->setEventMuted(EventCmd::EventID, true);
  EXPECT_FALSE(left->FireCommand());
  EXPECT_EQ(seen, 1);
  left->GetEventSet()->setEventMuted(EventCmd::EventID, false);
  EXPECT_TRUE(left->FireCommand());
  EXPECT_EQ(seen, 2);
}

}  // namespace

namespace {

TEST(ZOrderTest, TheTopmostOfOverlappingSiblingsGetsTheClick) {
  kit_test::App();
  SHostWnd host(L"LAYOUT:tip_host");
  ASSERT_NE(host.Create(nullptr), nullptr);
  SWindow* root = host.GetRoot();
  root->DestroyAllChildren();
  root->SetAttribute(L"layout", L"pos");
  SWindow* under = root->CreateChildren(L"<window name=\"under\" pos=\"0,0,120,-0\"/>");
  SWindow* over = root->CreateChildren(L"<window name=\"over\" pos=\"80,0,-0,-0\"/>");
  host.ShowWindow(SW_SHOW);
  host.UpdateLayout();
  QWindow* w = host.GetNativeWidget()->windowHandle();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  std::vector<std::wstring> clicked;
  for (SWindow* s : {under, over})
    s->subscribeEvent(EventCmd::EventID, [&](EventArgs* e) { return clicked.push_back(e->nameFrom), true; });
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(100, 50));
  under->BringWindowToTop();
  EXPECT_EQ(root->GetLastChild(), under);
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(100, 50));
  EXPECT_EQ(clicked, (std::vector<std::wstring>{L"over", L"under"}));
}

}  // namespace
