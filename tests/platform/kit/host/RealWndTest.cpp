#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <memory>

#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/host/SRealWnd.h"
#include "tests/platform/kit/kit_test_app.h"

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

// A handler whose real windows are host windows of ours.
class HostMakingHandler : public IRealWndHandler {
 public:
  std::unique_ptr<SHostWnd> made;
  HWND OnRealWndCreate(SRealWnd*) override {
    made = std::make_unique<SHostWnd>(L"LAYOUT:tip_host");
    return made->Create(nullptr);
  }
  void OnRealWndDestroy(SRealWnd*) override { made->DestroyWindow(); }
  BOOL OnRealWndInit(SRealWnd*) override { return TRUE; }
  BOOL OnRealWndSize(SRealWnd*) override { return FALSE; }
  BOOL OnRealWndPosition(SRealWnd*, const RECT&) override { return TRUE; }
};

TEST(RealWndTest, OurOwnRealWindowIsEmbeddedAndFollowsTheControl) {
  SApplication* app = kit_test::App();
  HostMakingHandler handler;
  app->SetRealWndHandler(&handler);
  {
    SHostWnd host(L"LAYOUT:real_host");
    ASSERT_NE(host.Create(nullptr), nullptr);
    host.ShowWindow(SW_SHOWNOACTIVATE);
    host.UpdateLayout();
    auto* real = host.FindChildByName2<SRealWnd>(L"preview");
    ASSERT_TRUE(real && handler.made);
    QWidget* inner = handler.made->GetNativeWidget();
    EXPECT_EQ(inner->parentWidget(), real->GetWidget());
    EXPECT_EQ(inner->geometry(), QRect(0, 0, 180, 60));
    host.MoveWindow(0, 0, 300, 100);
    host.UpdateLayout();
    EXPECT_EQ(inner->geometry(), QRect(0, 0, 280, 60));
    host.DestroyWindow();
    EXPECT_EQ(handler.made->m_hWnd, nullptr);
    EXPECT_EQ(inner->parentWidget(), nullptr);
  }
  handler.made.reset();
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
  QTRY_VERIFY_WITH_TIMEOUT(counter.frames >= 3, 10000);
  host.UnregisterTimelineHandler(&counter);
  int seen = counter.frames;
  QTest::qWait(50);
  EXPECT_EQ(counter.frames, seen);
}

}  // namespace
