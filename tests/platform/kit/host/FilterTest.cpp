#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/kit/host/SHostWnd.h"
#include "tests/platform/kit/kit_test_app.h"

using namespace SOUI;

namespace {

class SwallowClicks : public IMessageFilter {
 public:
  int seen = 0;
  bool swallow = true;
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_LBUTTONDOWN && msg->message != WM_LBUTTONUP) return FALSE;
    ++seen;
    return swallow ? TRUE : FALSE;
  }
};

class SaveTarget : public IAcceleratorTarget {
 public:
  int pressed = 0;
  bool OnAcceleratorPressed(const CAccelerator& accel) override {
    EXPECT_EQ(accel, CAccelerator::FromText(L"ctrl+s"));
    ++pressed;
    return true;
  }
};

class HostFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = kit_test::App();
    ASSERT_NE(host.Create(nullptr), nullptr);
    host.ShowWindow(SW_SHOW);
    host.UpdateLayout();
    window = host.GetNativeWidget()->windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    host.FindChildByName(L"left")->subscribeEvent(EventCmd::EventID, [this](EventArgs*) { return ++clicks, true; });
  }
  SApplication* app = nullptr;
  SHostWnd host{L"LAYOUT:tip_host"};
  QWindow* window = nullptr;
  int clicks = 0;
};

TEST_F(HostFilterTest, AMessageFilterOfTheLoopCanConsumeInput) {
  SwallowClicks filter;
  app->AddMessageFilter(&filter);
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(filter.seen, 2);
  EXPECT_EQ(clicks, 0);
  filter.swallow = false;
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(clicks, 1);
  app->RemoveMessageFilter(&filter);
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(filter.seen, 4);
  EXPECT_EQ(clicks, 2);
}

TEST_F(HostFilterTest, RegisteredAcceleratorsReachTheirTarget) {
  SaveTarget target;
  host.GetAcceleratorMgr()->RegisterAccelerator(CAccelerator::FromText(L"ctrl+s"), &target);
  EXPECT_TRUE(CAccelerator::FromText(L"nokey+").IsEmpty());
  QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(window, Qt::Key_S);  // without Ctrl: not the accelerator
  EXPECT_EQ(target.pressed, 1);
  host.GetAcceleratorMgr()->UnregisterAccelerators(&target);
  QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(target.pressed, 1);
}

}  // namespace
