#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

#include "platform/kit/host/SHostWnd.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/registry/CMgrDlgRecall.h"

using namespace SOUI;
using uikit_test::Later;

namespace {

void Press(SDlgTipChina& box, const wchar_t* name) {
  SWindow* button = box.FindChildByName(name);
  ASSERT_NE(button, nullptr) << "no " << std::string(name, name + wcslen(name));
  button->FireCommand();
}

// Runs `check` on the open box, then ends it with 1, also when an assertion in `check` failed and
// returned early: a failed check never leaves the box waiting.
void CheckThenEnd(SDlgTipChina& box, std::function<void()> check) {
  Later([&box, check = std::move(check)] {
    check();
    box.EndDialog(1);
  });
}

INT_PTR RunPressing(const wchar_t* name) {
  uikit_test::App();
  SDlgTipChina box(L"提示", L"确定", L"取消");
  box.AddLine(L"第一行").SetUseMask(false);
  Later([&] { Press(box, name); });
  return box.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd());
}

TEST(MessageBoxTest, ButtonsEndTheBoxWithTheirResults) {
  EXPECT_EQ(RunPressing(L"btn_ok"), 1);
  EXPECT_EQ(RunPressing(L"btn_no"), 2);
  EXPECT_EQ(RunPressing(L"btn_close"), 8);
}

TEST(MessageBoxTest, ClosingThroughTheRegistryGives100) {
  uikit_test::App();
  SDlgTipChina box(L"提示", L"确定", L"取消");
  int closed = 0;
  Later([&] { closed = CMgrDlgRecall::Instance()->CloseAllDlgs(); });
  EXPECT_EQ(box.DoModalTop(), kDlgClosedByRecall);
  EXPECT_EQ(closed, kDlgRecallDone);
  EXPECT_TRUE(CMgrDlgRecall::Instance()->IsDlgStackEmpty());
}

TEST(MessageBoxTest, CloseMessageAndEscapeEndTheBox) {
  uikit_test::App();
  {
    SDlgTipChina box(L"提示", L"确定", L"取消");
    Later([&] { PostMessageW(box.m_hWnd, WM_CLOSE, 0, 0); });
    EXPECT_EQ(box.DoModal(nullptr), 2);
  }
  {
    SDlgTipChina box(L"提示", L"", L"");  // no buttons: Escape is the close button's
    Later([&] {
      QWindow* w = box.GetNativeWidget()->windowHandle();
      ASSERT_TRUE(w && QTest::qWaitForWindowExposed(w));
      QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(box.DoModal(nullptr), 8);
  }
}

TEST(MessageBoxTest, CallbacksDecideWhetherTheButtonsEndTheBox) {
  uikit_test::App();
  SDlgTipChina box(L"提示", L"确定", L"取消");
  int asked = 0;
  box.SetOkCallback([&] { return ++asked > 1; }).SetNoCallback([] { return false; });
  Later([&] {
    Press(box, L"btn_no");
    Press(box, L"btn_ok");  // refused: stays open
    EXPECT_TRUE(box.IsModal());
    Press(box, L"btn_ok");
  });
  EXPECT_EQ(box.DoModal(nullptr), 1);
  EXPECT_EQ(asked, 2);
}

TEST(MessageBoxTest, ContentFollowsTheSetters) {
  uikit_test::App();
  SDlgTipChina box;
  box.SetTitle(L"标题").AddLine(L"一").AddLine(L"").AddLine(L"三").SetOkText(L"确定").SetUseMask(false);
  CheckThenEnd(box, [&] {
    SWindow* lines = box.FindChildByName(L"wnd_tip");
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->GetChildrenCount(), 2);  // the empty line makes no window
    EXPECT_EQ(lines->GetChild(0)->GetWindowText(), L"一");
    EXPECT_EQ(lines->GetChild(1)->GetWindowText(), L"三");
    EXPECT_EQ(box.FindChildByName(L"title_name")->GetWindowText(), L"标题");
    EXPECT_EQ(box.GetWindowText(), L"标题");
    EXPECT_TRUE(box.FindChildByName(L"btn_ok")->IsVisible());
    EXPECT_FALSE(box.FindChildByName(L"btn_no")->IsVisible());
    // At least the minimum width besides the root's inner margins.
    EXPECT_GE(box.GetWindowRect().Width(), 320 + 14);
  });
  EXPECT_EQ(box.DoModal(nullptr), 1);
}

TEST(MessageBoxTest, VisibleLinesAndTheWidthCapLimitTheLineArea) {
  uikit_test::App();
  SDlgTipChina box(L"提示", L"确定", L"");
  box.AddLine(L"一").AddLine(L"二").AddLine(L"三").SetMaxVisibleLines(2).SetUseMask(false);
  box.AddLine(std::wstring(400, L'宽'));
  CheckThenEnd(box, [&] {
    SWindow* lines = box.FindChildByName(L"wnd_tip");
    ASSERT_EQ(lines->GetChildrenCount(), 4);
    int two = lines->GetChild(0)->GetDesiredSize(-1, -1).cy + lines->GetChild(1)->GetDesiredSize(-1, -1).cy;
    EXPECT_EQ(lines->GetWindowRect().Height(), two);
    EXPECT_EQ(lines->GetWindowRect().Width(), 800);
  });
  EXPECT_EQ(box.DoModal(nullptr), 1);
}

TEST(MessageBoxTest, LinesPastTheVisibleLimitAreReachedByTheWheel) {
  uikit_test::App();
  SDlgTipChina box(L"提示", L"确定", L"");
  for (int i = 1; i <= 6; ++i) box.AddLine(L"第" + std::to_wstring(i) + L"行");
  box.SetMaxVisibleLines(2).SetUseMask(false);
  CheckThenEnd(box, [&] {
    auto* lines = box.FindChildByName2<SScrollView>(L"wnd_tip");
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->GetChildrenCount(), 6);
    SWindow* first = lines->GetChild(0);
    SWindow* last = lines->GetChild(5);
    CRect area = lines->GetWindowRect();
    EXPECT_EQ(area.Height(), first->GetWindowRect().Height() + lines->GetChild(1)->GetWindowRect().Height());
    EXPECT_GE(last->GetWindowRect().top, area.bottom);  // out of sight at first

    // The wheel turned over the middle of the line area, as the pointer would deliver it.
    const QPoint at((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    for (int notch = 0; notch < 3; ++notch) {
      QWidget* under = box.GetNativeWidget()->childAt(at);
      ASSERT_NE(under, nullptr);
      QPointF local = under->mapFrom(box.GetNativeWidget(), QPointF(at));
      QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(under, &wheel);
    }
    EXPECT_EQ(last->GetWindowRect().bottom, area.bottom);
    EXPECT_LE(first->GetWindowRect().bottom, area.top);
  });
  EXPECT_EQ(box.DoModal(nullptr), 1);
}

// Root margins 7 + 7; the line area sits 30 px in from each side of the background.
TEST(MessageBoxTest, TheBoxKeepsTheSizeItWasLaidOutAtWithTheBackgroundFillingIt) {
  uikit_test::App();
  const std::wstring wide(400, L'宽');
  struct Case {
    std::wstring line;
    int width;
  };
  for (const Case& c : {Case{L"短", 320 + 14}, Case{wide, 800 + 60 + 14}}) {
    SDlgTipChina box(L"提示", L"确定", L"取消");
    box.AddLine(c.line).SetUseMask(false);
    CheckThenEnd(box, [&] {
      CRect laidOut = box.GetWindowRect();
      EXPECT_EQ(laidOut.Width(), c.width);
      // Rebuilt with more and longer lines, the open box stays as it is.
      box.AddLine(wide).AddLine(L"更多").BuildContent();
      EXPECT_EQ(box.FindChildByName(L"wnd_tip")->GetChildrenCount(), 3);
      box.UpdateLayout();
      EXPECT_EQ(box.GetWindowRect(), laidOut);
      EXPECT_EQ(box.FindChildByName(L"wnd_bkgnd")->GetWindowRect(), box.GetRoot()->GetClientRect());
    });
    EXPECT_EQ(box.DoModal(nullptr), 1);
  }
}

TEST(MessageBoxTest, CloseAllEndsThreeNestedBoxesNewestFirst) {
  uikit_test::App();
  SDlgTipChina d1(L"1", L"确定", L""), d2(L"2", L"确定", L""), d3(L"3", L"确定", L"");
  std::vector<std::pair<int, INT_PTR>> ended;
  int closed = 0;
  Later([&] {
    Later([&] {
      Later([&] { closed = CMgrDlgRecall::Instance()->CloseAllDlgs(); });
      ended.push_back({3, d3.DoModalTop()});
    });
    ended.push_back({2, d2.DoModalTop()});
  });
  ended.push_back({1, d1.DoModalTop()});
  EXPECT_EQ(closed, kDlgRecallDone);
  EXPECT_EQ(ended, (std::vector<std::pair<int, INT_PTR>>{{3, 100}, {2, 100}, {1, 100}}));
  EXPECT_EQ(CMgrDlgRecall::Instance()->CloseAllDlgs(), kDlgClosedByRecall);
}

}  // namespace
