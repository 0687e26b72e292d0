#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <vector>

#include "foundation/mainthread/CMainThreadTaskQueue.h"
#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/host/SDlgBase.h"
#include "uikit/host/SDlgBaseWnd.h"
#include "uikit/host/dlg_mask_query.h"
#include "uikit/registry/CMgrDlgRecall.h"

using namespace SOUI;
using uikit_test::Later;
using uikit_test::PumpUntil;

namespace {

class Dialog : public SDlgBase {
 public:
  explicit Dialog(const std::wstring& layout = L"LAYOUT:plain_host") : SDlgBase(layout) {}
  using SDlgBase::GetMask;
};

// A parent that answers the mask question as a layered or margin-giving window would.
class Parent : public SDlgBaseWnd {
 public:
  Parent() : SDlgBaseWnd(L"LAYOUT:plain_host") {}
  bool exact = false;
  bool margins = false;
  BOOL ProcessWindowMessage(HWND h, UINT m, WPARAM w, LPARAM l, LRESULT& r, DWORD id) override {
    if (m == WM_DLG_QUERY_MASK) {
      if (exact) *reinterpret_cast<BYTE*>(w) = 1;
      auto* q = reinterpret_cast<DlgMaskQuery*>(l);
      if (margins) *q = DlgMaskQuery{4, 4, 1, 1, 2, 3, 4};
      r = 0;
      return TRUE;
    }
    return SDlgBaseWnd::ProcessWindowMessage(h, m, w, l, r, id);
  }
};

class DialogBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uikit_test::App();
    ASSERT_NE(parent_.Create(nullptr, 100, 100, 400, 300), nullptr);
    parent_.ShowWindow(SW_SHOW);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(parent_.GetNativeWidget()->windowHandle()));
  }
  // The mask's rectangle while a dialog runs over the parent.
  CRect MaskRectOverParent() {
    Dialog dlg;
    CRect rc;
    Later([&] {
      if (dlg.GetMask()) rc = dlg.GetMask()->GetWindowRect();
      EXPECT_FALSE(parent_.IsWindowEnabled());
      dlg.EndDialog(1);
    });
    EXPECT_EQ(dlg.DoModal(parent_.m_hWnd), 1);
    EXPECT_TRUE(parent_.IsWindowEnabled());
    return rc;
  }
  Parent parent_;
};

TEST_F(DialogBaseTest, TheMaskCoversTheParentWithItsMarginsAndGoesWithTheDialog) {
  EXPECT_EQ(MaskRectOverParent(), CRect(93, 93, 507, 407));
  parent_.exact = true;
  EXPECT_EQ(MaskRectOverParent(), CRect(100, 100, 500, 400));
  parent_.margins = true;
  EXPECT_EQ(MaskRectOverParent(), CRect(99, 98, 503, 404));
}

TEST_F(DialogBaseTest, TheMaskFollowsAMovedParent) {
  Dialog dlg;
  CRect moved;
  Later([&] {
    parent_.MoveWindow(200, 150, 400, 300);
    ASSERT_TRUE(PumpUntil([&] { return dlg.GetMask()->GetWindowRect() == CRect(193, 143, 607, 457); }));
    dlg.EndDialog(1);
  });
  EXPECT_EQ(dlg.DoModal(parent_.m_hWnd), 1);
}

TEST_F(DialogBaseTest, NoMaskWithoutAParentOrWhenSwitchedOff) {
  CMgrDlgRecall* reg = CMgrDlgRecall::Instance();
  reg->AddWnd(parent_.m_hWnd);
  Dialog dlg;
  bool masked = true, disabled = false;
  Later([&] {
    masked = dlg.GetMask() != nullptr;
    disabled = !parent_.IsWindowEnabled();  // by the registry
    dlg.EndDialog(2);
  });
  EXPECT_EQ(dlg.DoModal(nullptr), 2);
  EXPECT_FALSE(masked);
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(parent_.IsWindowEnabled());
  reg->RemoveWnd(parent_.m_hWnd);
}

TEST_F(DialogBaseTest, ADialogThatCannotOpenLeavesTheProgramsWindowsEnabled) {
  CMgrDlgRecall* reg = CMgrDlgRecall::Instance();
  reg->AddWnd(parent_.m_hWnd);
  Dialog broken(L"LAYOUT:no_such_layout");
  EXPECT_EQ(broken.DoModal(parent_.m_hWnd), -1);
  EXPECT_TRUE(reg->IsDlgStackEmpty());
  EXPECT_TRUE(parent_.IsWindowEnabled());
  EXPECT_EQ(broken.GetMask(), nullptr);
  reg->RemoveWnd(parent_.m_hWnd);
}

TEST_F(DialogBaseTest, TwoStackedMaskedDialogsEndUpperFirstEachRemovingItsMask) {
  Dialog lower, upper;
  std::vector<int> order;
  SDlgBaseWnd* upperMask = nullptr;
  Later([&] {
    Later([&] {
      upperMask = upper.GetMask();
      CMgrDlgRecall::Instance()->CloseAllDlgs();
    });
    EXPECT_EQ(upper.DoModal(lower.m_hWnd), 100);
    order.push_back(2);
    EXPECT_EQ(upper.GetMask(), nullptr);
  });
  EXPECT_EQ(lower.DoModal(parent_.m_hWnd), 100);
  order.push_back(1);
  EXPECT_NE(upperMask, nullptr);  // the upper dialog masked the lower one
  EXPECT_EQ(lower.GetMask(), nullptr);
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

// A child that takes WM_COMMAND before the kit sees it.
class CommandTaker : public SWindow {
 public:
  int commands = 0;
  int inits = 0;
  BOOL ProcessSwndMessage(UINT msg, WPARAM w, LPARAM l, LRESULT& r) override {
    if (msg == WM_COMMAND) return ++commands, r = 0, TRUE;
    if (msg == WM_INITDIALOG) ++inits;
    return SWindow::ProcessSwndMessage(msg, w, l, r);
  }
};

TEST_F(DialogBaseTest, ListenersReceiveCommandsButNeverTheInitMessage) {
  Dialog dlg(L"LAYOUT:listener_host");
  CommandTaker taker;
  dlg.AddMsgListener(&taker);
  dlg.AddMsgListener(&taker);
  dlg.RemoveMsgListener(&taker);  // one occurrence left
  Later([&] {
    EXPECT_EQ(dlg.SendMessage(WM_COMMAND, 1, 0), 0);
    dlg.EndDialog(1);
  });
  EXPECT_EQ(dlg.DoModal(nullptr), 1);
  EXPECT_EQ(taker.commands, 1);
  EXPECT_EQ(taker.inits, 0);
}

// Records the messages it is sent; takes the one it is told to.
class MessageRecorder : public SWindow {
 public:
  std::vector<UINT> got;
  UINT take = 0;
  BOOL ProcessSwndMessage(UINT msg, WPARAM w, LPARAM l, LRESULT& r) override {
    got.push_back(msg);
    if (msg == take) return r = 0, TRUE;
    return SWindow::ProcessSwndMessage(msg, w, l, r);
  }
};

TEST(HostWindowBaseTest, ListenersGetCommandCopyDataTimerAndApplicationMessagesUntilOneTakesIt) {
  uikit_test::App();
  SDlgBaseWnd wnd(L"LAYOUT:plain_host");
  ASSERT_NE(wnd.Create(nullptr, 0, 0, 10, 10), nullptr);
  MessageRecorder first, second;
  first.take = WM_USER + 5;
  wnd.AddMsgListener(&first);
  wnd.AddMsgListener(&second);
  for (UINT msg : {WM_COMMAND, WM_INITDIALOG, WM_COPYDATA, WM_TIMER, WM_USER + 5}) wnd.SendMessage(msg, 0, 0);
  EXPECT_EQ(first.got, (std::vector<UINT>{WM_COMMAND, WM_COPYDATA, WM_TIMER, WM_USER + 5}));
  EXPECT_EQ(second.got, (std::vector<UINT>{WM_COMMAND, WM_COPYDATA, WM_TIMER}));
}

TEST(HostWindowBaseTest, OnlyTheQueuesTargetRunsPostedTasksAndPendingOnesRunAtInit) {
  uikit_test::App();
  CMainThreadTaskQueue& queue = CMainThreadTaskQueue::GetInstance();
  CMgrMainThreadTask owner;
  int runs = 0;
  // Posted before any target exists: waits in the queue.
  owner.PostTask(0, 0, 0, false, [&](unsigned, unsigned, long) { return ++runs; });
  SDlgBaseWnd target(L"LAYOUT:plain_host"), other(L"LAYOUT:plain_host");
  target.Create(nullptr, 0, 0, 10, 10);
  other.Create(nullptr, 0, 0, 10, 10);
  queue.SetTargetWnd(target.m_hWnd);
  target.SendMessage(WM_INITDIALOG);
  ASSERT_TRUE(PumpUntil([&] { return runs == 1; }));

  // Posted once the target exists: runs once, in the target's handler.
  owner.PostTask(0, 0, 0, false, [&](unsigned, unsigned, long) { return ++runs; });
  ASSERT_TRUE(PumpUntil([&] { return owner.GetTaskCount() == 0; }));
  EXPECT_EQ(runs, 2);
  // Another host window consumes the message without acting on it.
  EXPECT_EQ(other.SendMessage(WM_MAINTHREAD_TASK, static_cast<WPARAM>(owner.GetId()), 0), 0);
  EXPECT_EQ(runs, 2);
  queue.SetTargetWnd(nullptr);
}

}  // namespace
