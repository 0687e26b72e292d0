#include <gtest/gtest.h>

#include <QTest>

#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/host/SRealWnd.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;

namespace {

class RecordingHandler : public IRealWndHandler {
 public:
  std::vector<std::wstring> calls;
  CRect lastRect;
  HWND OnRealWndCreate(SRealWnd* wnd) override {
    const SRealWndParam& p = wnd->GetRealWndParam();
    calls.push_back(L"create " + p.className + L" " + p.windowName + L" " + p.init);
    wnd->SetData(this);
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(0x1234));
  }
  void OnRealWndDestroy(SRealWnd* wnd) override {
    calls.push_back(L"destroy");
    EXPECT_EQ(wnd->GetData(), this);
  }
  BOOL OnRealWndInit(SRealWnd*) override {
    calls.push_back(L"init");
    return TRUE;
  }
  BOOL OnRealWndSize(SRealWnd*) override {
    calls.push_back(L"size");
    return FALSE;  // let the kit place it
  }
  BOOL OnRealWndPosition(SRealWnd*, const RECT& rc) override {
    calls.push_back(L"position");
    lastRect = rc;
    return TRUE;
  }
};

TEST(RealWndTest, HandlerMakesPlacesAndDestroysTheNativeWindow) {
  SApplication* app = kit_test::App();
  RecordingHandler handler;
  app->SetRealWndHandler(&handler);
  {
    SHostWnd host(L"LAYOUT:real_host");
    ASSERT_NE(host.Create(nullptr, 300, 200, 0, 0), nullptr);
    auto* real = host.FindChildByName2<SRealWnd>(L"preview");
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->GetRealHwnd(), reinterpret_cast<HWND>(static_cast<LONG_PTR>(0x1234)));
    ASSERT_GE(handler.calls.size(), 2u);
    EXPECT_EQ(handler.calls[0], L"create testPlayer preview_wnd x");
    EXPECT_EQ(handler.calls[1], L"init");
    // Placed in screen coordinates: the host's position plus the control's rectangle.
    EXPECT_EQ(handler.lastRect, CRect(310, 220, 490, 280));
    host.DestroyWindow();
    EXPECT_EQ(handler.calls.back(), L"destroy");
  }
  app->SetRealWndHandler(nullptr);
}

// Makes a shown window of the program for the control, as a preview's handler does.
class OwnWindowHandler : public IRealWndHandler {
 public:
  SHostWnd own{L"LAYOUT:tip_host"};
  HWND OnRealWndCreate(SRealWnd*) override {
    HWND hwnd = own.Create(nullptr, 0, 0, 60, 40);
    own.ShowWindow(SW_SHOWNOACTIVATE);
    return hwnd;
  }
  void OnRealWndDestroy(SRealWnd*) override { own.DestroyWindow(); }
  BOOL OnRealWndInit(SRealWnd*) override { return TRUE; }
  BOOL OnRealWndSize(SRealWnd*) override { return TRUE; }
  BOOL OnRealWndPosition(SRealWnd*, const RECT&) override { return TRUE; }
};

// The window is no child of the control's widget: hiding what holds the control (a tab page)
// must hide it too, or it stays on screen over the page shown instead.
TEST(RealWndTest, AWindowOfOursHidesAndShowsWithWhatHoldsTheControl) {
  SApplication* app = kit_test::App();
  OwnWindowHandler handler;
  app->SetRealWndHandler(&handler);
  {
    SHostWnd host(L"LAYOUT:real_host");
    ASSERT_NE(host.Create(nullptr, 300, 200, 0, 0), nullptr);
    auto* real = host.FindChildByName2<SRealWnd>(L"preview");
    ASSERT_NE(real, nullptr);
    ASSERT_NE(real->GetParent(), nullptr);
    ASSERT_TRUE(handler.own.IsWindowVisible());
    real->GetParent()->SetVisible(FALSE, TRUE);
    EXPECT_FALSE(handler.own.IsWindowVisible());
    real->GetParent()->SetVisible(TRUE, TRUE);
    EXPECT_TRUE(handler.own.IsWindowVisible());
    real->SetVisible(FALSE, TRUE);
    EXPECT_FALSE(handler.own.IsWindowVisible());
    host.DestroyWindow();
  }
  app->SetRealWndHandler(nullptr);
}

class FrameCounter : public ITimelineHandler {
 public:
  int frames = 0;
  void OnNextFrame() override { ++frames; }
};

TEST(TimelineTest, RegisteredHandlersGetFramesUntilUnregistered) {
  kit_test::App();
  SHostWnd host(L"LAYOUT:tip_host");
  ASSERT_NE(host.Create(nullptr), nullptr);
  FrameCounter counter;
  host.RegisterTimelineHandler(&counter);
  host.RegisterTimelineHandler(&counter);  // once only
  ASSERT_EVENTUALLY_WITHIN(counter.frames >= 3, 10000);
  host.UnregisterTimelineHandler(&counter);
  int seen = counter.frames;
  QTest::qWait(50);
  EXPECT_EQ(counter.frames, seen);
}

}  // namespace
