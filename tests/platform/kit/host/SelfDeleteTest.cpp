#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/kit/host/CSimpleWnd.h"
#include "platform/kit/host/SHostDialog.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/host/kept_host.h"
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

// A control that reports its deletion and, as a button does, raises its command when clicked.
class WatchedWindow : public SWindow {
 public:
  explicit WatchedWindow(bool* deleted) : deleted_(deleted) {}
  ~WatchedWindow() override { *deleted_ = true; }

 protected:
  void OnLButtonUp(UINT, CPoint) override { FireCommand(); }

 private:
  bool* deleted_;
};

void RunLater(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }

TEST(HostLifetimeTest, AControlDestroyedWhileItsHandlerRunsAModalLoopOutlivesTheHandler) {
  kit_test::App();
  struct Case {
    const char* what;
    bool deleteHost;  // otherwise its parent drops it
  };
  for (const Case& c : {Case{"parent drops the control", false}, Case{"host is deleted", true}}) {
    SCOPED_TRACE(c.what);
    bool deleted = false;
    auto* host = new SHostWnd(L"LAYOUT:dialog");
    ASSERT_NE(host->Create(nullptr), nullptr);
    auto* control = new WatchedWindow(&deleted);
    host->GetRoot()->InsertChild(control);
    bool aliveAfterModal = false;
    control->subscribeEvent(EventCmd::EventID, [&](EventArgs*) {
      SHostDialog dialog(L"LAYOUT:dialog");
      RunLater([&] {
        if (c.deleteHost) {
          delete std::exchange(host, nullptr);
        } else {
          host->GetRoot()->DestroyChild(control);
        }
        RunLater([&] { dialog.EndDialog(IDOK); });  // the deletion has had its turn by then
      });
      dialog.DoModal(nullptr);
      aliveAfterModal = !deleted;
      return true;
    });
    control->SSendMessage(WM_LBUTTONUP);
    EXPECT_TRUE(aliveAfterModal);
    ASSERT_EVENTUALLY(deleted);
    delete host;
  }
}

TEST(HostLifetimeTest, AHostMadeAgainKeepsOneScreenWatcher) {
  kit_test::App();
  SHostWnd host(L"LAYOUT:dialog");
  ASSERT_NE(host.Create(nullptr), nullptr);
  const auto objects = host.GetNativeWidget()->children().size();
  for (int i = 0; i < 3; ++i) {
    host.DestroyWindow();
    ASSERT_NE(host.Create(nullptr), nullptr);
  }
  EXPECT_EQ(host.GetNativeWidget()->children().size(), objects);
}

// A message window that deletes itself after its last message: WM_USER destroys it from its own
// handler, and WM_CREATE refuses it when told to.
class SelfEndingWnd : public CSimpleWnd {
 public:
  struct Log {
    bool deleted = false;
    bool aliveAfterDestroyWindow = false;
    bool windowGoneAtFinalMessage = false;
  };
  SelfEndingWnd(Log* log, bool refuse) : log_(log), refuse_(refuse) {}
  ~SelfEndingWnd() override { log_->deleted = true; }
  BOOL ProcessWindowMessage(HWND, UINT msg, WPARAM, LPARAM, LRESULT& result, DWORD) override {
    if (msg == WM_CREATE && refuse_) {
      result = -1;
      return TRUE;
    }
    if (msg != WM_USER) return FALSE;
    Log* log = log_;
    DestroyWindow();
    log->aliveAfterDestroyWindow = !log->deleted;
    result = 0;
    return TRUE;
  }
  // The handle is gone once the code that destroyed the window (CreateWindowExW for a refused
  // one) has returned: only then may the object go.
  void OnFinalMessage(HWND hwnd) override {
    log_->windowGoneAtFinalMessage = !IsWindow(hwnd);
    delete this;
  }

 private:
  Log* log_;
  bool refuse_;
};

TEST(HostLifetimeTest, SelfDeletingNativeWindowGoesOnlyAfterTheCodeThatEndedIt) {
  kit_test::App();
  {
    SelfEndingWnd::Log log;
    auto* wnd = new SelfEndingWnd(&log, false);
    HWND hwnd = wnd->Create(L"self_ending_window", 0, 0, 0, 0, 0, 0, HWND_MESSAGE);
    ASSERT_NE(hwnd, nullptr);
    SendMessageW(hwnd, WM_USER, 0, 0);
    EXPECT_TRUE(log.aliveAfterDestroyWindow);
    EXPECT_TRUE(log.deleted);
    EXPECT_FALSE(IsWindow(hwnd));
  }
  {
    SelfEndingWnd::Log log;
    auto* wnd = new SelfEndingWnd(&log, true);
    EXPECT_EQ(wnd->Create(L"self_ending_window", 0, 0, 0, 0, 0, 0, HWND_MESSAGE), nullptr);
    EXPECT_TRUE(log.deleted);
    EXPECT_TRUE(log.windowGoneAtFinalMessage);
  }
}

class DialogHost : public SHostWnd {
 public:
  DialogHost() : SHostWnd(L"LAYOUT:dialog") {}
};

// A window the program keeps until it ends, alive at the exit: made before any window was deleted,
// hence before the kit's statics that deleting one makes.
KeptHost<DialogHost> g_keptHost;

TEST(HostLifetimeDeathTest, AWindowKeptUntilTheExitLeavesTheKitsStaticsAlone) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, whose statics come in order
  EXPECT_EXIT(
      {
        kit_test::App();
        SHostWnd* kept = g_keptHost.Get();
        kept->Create(nullptr);
        kept->GetRoot()->DestroyChild(kept->FindChildByName(L"btn_ok"));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
