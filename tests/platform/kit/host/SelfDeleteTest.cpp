#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/kit/host/SHostWnd.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;

namespace {

// A modeless window that destroys itself from its own button's click and deletes itself after
// its last message.
class SelfDeletingHost : public SHostWnd {
 public:
  explicit SelfDeletingHost(bool* deleted) : SHostWnd(L"LAYOUT:dialog"), deleted_(deleted) {}
  ~SelfDeletingHost() override { *deleted_ = true; }
  BOOL _HandleEvent(EventArgs* evt) override {
    if (evt->nameFrom == L"btn_ok") DestroyWindow();
    return TRUE;
  }
  void OnFinalMessage(HWND) override { delete this; }

 private:
  bool* deleted_;
};

TEST(HostLifetimeTest, WindowDestroyedFromItsOwnControlsHandlerDeletesItselfSafely) {
  kit_test::App();
  bool deleted = false;
  auto* host = new SelfDeletingHost(&deleted);
  ASSERT_NE(host->Create(nullptr), nullptr);
  host->ShowWindow(SW_SHOW);
  host->UpdateLayout();
  QPointer<QWidget> widget = host->GetNativeWidget();
  QWindow* window = widget->windowHandle();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 30));
  EXPECT_TRUE(deleted);
  // The widgets follow once the loop runs again.
  ASSERT_EVENTUALLY(widget.isNull());
}

TEST(HostLifetimeTest, DestroyedChildLeavesTheTreeAtOnce) {
  kit_test::App();
  SHostWnd host(L"LAYOUT:dialog");
  ASSERT_NE(host.Create(nullptr), nullptr);
  SWindow* ok = host.FindChildByName(L"btn_ok");
  QPointer<QWidget> okWidget = ok->GetWidget();
  ASSERT_TRUE(host.GetRoot()->DestroyChild(ok));
  EXPECT_EQ(host.FindChildByName(L"btn_ok"), nullptr);
  EXPECT_EQ(host.GetRoot()->GetChildrenCount(), 2);
  ASSERT_EVENTUALLY(okWidget.isNull());
}

}  // namespace
