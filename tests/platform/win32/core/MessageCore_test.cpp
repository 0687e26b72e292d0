// The message core: windows, posting and sending across threads, timers, loops and hooks.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/win32/core/hooks.h"
#include "platform/win32/core/message_loop.h"
#include "platform/win32/core/threads.h"
#include "platform/win32/core/ui_dispatcher.h"
#include "tests/platform/win32/core/test_window.h"

namespace {
constexpr UINT kTestMsg = WM_USER + 7;
}

TEST(MessageCore, WindowLifecycleAndUserData) {
  TestWindow w;
  ASSERT_NE(w.hwnd(), nullptr);
  EXPECT_TRUE(IsWindow(w.hwnd()));
  EXPECT_EQ(w.Received(WM_CREATE).size(), 1u);
  EXPECT_EQ(SendMessageW(w.hwnd(), kTestMsg, 1, 2), 0);
  w.OnMessage(kTestMsg, [](WPARAM a, LPARAM b) { return static_cast<LRESULT>(a + b); });
  EXPECT_EQ(SendMessageW(w.hwnd(), kTestMsg, 20, 22), 42);

  HWND h = w.hwnd();
  EXPECT_TRUE(DestroyWindow(h));
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(w.Received(WM_DESTROY).size(), 1u);
  EXPECT_EQ(w.Received(WM_NCDESTROY).size(), 1u);
  EXPECT_FALSE(PostMessageW(h, kTestMsg, 0, 0));
  EXPECT_EQ(SendMessageW(h, kTestMsg, 20, 22), 0);
  EXPECT_FALSE(DestroyWindow(h));
}

TEST(MessageCore, PostedMessagesArriveInOrderOnTheUiThread) {
  TestWindow w;
  const DWORD uiThread = GetCurrentThreadId();
  std::atomic<DWORD> seenThread{0};
  w.OnMessage(kTestMsg, [&](WPARAM, LPARAM) {
    seenThread = GetCurrentThreadId();
    return 0;
  });
  std::thread worker([&] {
    for (WPARAM i = 0; i < 100; ++i) PostMessageW(w.hwnd(), kTestMsg, i, 0);
  });
  worker.join();
  ASSERT_TRUE(PumpUntil([&] { return w.Received(kTestMsg).size() == 100; }));
  auto got = w.Received(kTestMsg);
  for (WPARAM i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].wParam, i);
  EXPECT_EQ(seenThread.load(), uiThread);
}

TEST(MessageCore, SendFromWorkerCompletesInsideAModalLoop) {
  TestWindow w;
  w.OnMessage(kTestMsg, [](WPARAM a, LPARAM) { return static_cast<LRESULT>(a * 2); });
  CMessageLoop outer;
  CMessageLoop modal;
  std::atomic<LRESULT> result{0};
  std::thread worker;
  // The worker sends only once the nested (modal) loop runs; the modal loop ends when it returns.
  w.OnMessage(kTestMsg + 1, [&](WPARAM, LPARAM) {
    worker = std::thread([&] {
      result = SendMessageW(w.hwnd(), kTestMsg, 21, 0);
      PostMessageW(w.hwnd(), kTestMsg + 2, 0, 0);
    });
    return static_cast<LRESULT>(modal.Run());
  });
  w.OnMessage(kTestMsg + 2, [&](WPARAM, LPARAM) {
    modal.Quit(5);
    outer.Quit(6);
    return 0;
  });
  PostMessageW(w.hwnd(), kTestMsg + 1, 0, 0);
  EXPECT_EQ(outer.Run(), 6);
  worker.join();
  EXPECT_EQ(result.load(), 42);
}

TEST(MessageCore, SendToAWindowDestroyedMeanwhileReturnsZero) {
  auto w = std::make_unique<TestWindow>();
  w->OnMessage(kTestMsg, [](WPARAM, LPARAM) { return 99; });
  HWND h = w->hwnd();
  std::atomic<bool> returned{false};
  std::atomic<LRESULT> result{-1};
  std::thread worker([&] {
    result = SendMessageW(h, kTestMsg, 0, 0);
    returned = true;
  });
  // The window goes before the user-interface thread looks at its queue: the send, queued or
  // not yet made, must end with 0 instead of hanging.
  Sleep(50);
  w.reset();
  ASSERT_TRUE(PumpUntil([&] { return returned.load(); }));
  worker.join();
  EXPECT_EQ(result.load(), 0);
}

TEST(MessageCore, DestroyWindowReleasesABlockedSenderAtOnce) {
  TestWindow w;
  w.OnMessage(kTestMsg, [](WPARAM, LPARAM) { return 99; });
  const HWND h = w.hwnd();
  std::atomic<bool> returned{false};
  std::atomic<LRESULT> result{-1};
  std::thread worker([&] {
    result = SendMessageW(h, kTestMsg, 0, 0);
    returned = true;
  });
  // The send is queued; this thread does not pump, as one that joins its workers at shut-down.
  while (!win32_core::UiDispatcher::Instance()->HasBlockedSender(h)) std::this_thread::yield();
  DestroyWindow(h);
  // Bounded only so that a failure ends: a released sender returns at once.
  for (int i = 0; i < 20000 && !returned; ++i) Sleep(1);
  EXPECT_TRUE(returned.load()) << "the sender still waits for the destroyed window";
  PumpUntil([&] { return returned.load(); });
  worker.join();
  EXPECT_EQ(result.load(), 0);
}

TEST(MessageCore, TimersFireByIdUntilKilled) {
  TestWindow w;
  ASSERT_EQ(SetTimer(w.hwnd(), 7, 10, nullptr), 7u);
  ASSERT_EQ(SetTimer(w.hwnd(), 8, 10, nullptr), 8u);
  ASSERT_TRUE(PumpUntil([&] {
    auto t = w.Received(WM_TIMER);
    bool seven = false, eight = false;
    for (auto& m : t) (m.wParam == 7 ? seven : eight) = true;
    return seven && eight;
  }));
  EXPECT_TRUE(KillTimer(w.hwnd(), 7));
  EXPECT_FALSE(KillTimer(w.hwnd(), 7));
  const size_t before = w.Received(WM_TIMER).size();
  ASSERT_TRUE(PumpUntil([&] { return w.Received(WM_TIMER).size() >= before + 3; }));
  for (size_t i = before; i < w.Received(WM_TIMER).size(); ++i) EXPECT_EQ(w.Received(WM_TIMER)[i].wParam, 8u);
  // A timer dies with its window.
  HWND h = w.hwnd();
  DestroyWindow(h);
  EXPECT_FALSE(KillTimer(h, 8));
}

TEST(MessageCore, PostQuitMessageEndsTheInnermostLoop) {
  TestWindow w;
  CMessageLoop outer;
  CMessageLoop inner;
  int innerCode = -1;
  w.OnMessage(kTestMsg, [&](WPARAM, LPARAM) {
    PostQuitMessage(3);
    innerCode = inner.Run();
    PostQuitMessage(4);
    return 0;
  });
  PostMessageW(w.hwnd(), kTestMsg, 0, 0);
  EXPECT_EQ(outer.Run(), 4);
  EXPECT_EQ(innerCode, 3);
}

TEST(MessageCore, QuitBehindAnEndingModalLoopReachesTheOuterLoopAndKeepsTheModalResult) {
  TestWindow w;
  CMessageLoop outer;
  CMessageLoop modal;
  int modalCode = -1;
  constexpr UINT kEndModal = kTestMsg + 1;
  constexpr UINT_PTR kWatchdog = 1;
  w.OnMessage(kEndModal, [&](WPARAM, LPARAM) {
    modal.Quit(1);
    return 0;
  });
  // Ends a failing run instead of letting the outer loop wait for a quit that was lost.
  w.OnMessage(WM_TIMER, [&](WPARAM, LPARAM) {
    outer.Quit(-2);
    return 0;
  });
  w.OnMessage(kTestMsg, [&](WPARAM, LPARAM) {
    // Both arrive in one batch of the modal loop: the first ends it, the quit is for the next.
    PostMessageW(w.hwnd(), kEndModal, 0, 0);
    PostQuitMessage(9);
    modalCode = modal.Run();
    SetTimer(w.hwnd(), kWatchdog, 20000, nullptr);
    return 0;
  });
  PostMessageW(w.hwnd(), kTestMsg, 0, 0);
  EXPECT_EQ(outer.Run(), 9);
  EXPECT_EQ(modalCode, 1);
}

namespace {
std::atomic<int> g_hooked{0};
LRESULT CountingHook(int code, WPARAM w, LPARAM l) {
  auto* call = reinterpret_cast<CWPSTRUCT*>(l);
  if (call->message == kTestMsg) ++g_hooked;
  return CallNextHookEx(nullptr, code, w, l);
}
}  // namespace

TEST(MessageCore, CallWndProcHookSeesSentMessagesOnly) {
  g_hooked = 0;
  TestWindow w;
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, CountingHook, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  SendMessageW(w.hwnd(), kTestMsg, 0, 0);
  PostMessageW(w.hwnd(), kTestMsg, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return w.Received(kTestMsg).size() == 2; }));
  EXPECT_EQ(g_hooked.load(), 1);
  EXPECT_TRUE(UnhookWindowsHookEx(hook));
  SendMessageW(w.hwnd(), kTestMsg, 0, 0);
  EXPECT_EQ(g_hooked.load(), 1);
  // Low-level hooks are global: one for a single thread is refused.
  EXPECT_EQ(SetWindowsHookExW(WH_KEYBOARD_LL, CountingHook, nullptr, GetCurrentThreadId()), nullptr);
}

TEST(MessageCore, TickCountIsMonotonic) {
  const ULONGLONG a = GetTickCount64();
  Sleep(30);
  EXPECT_GE(GetTickCount64() - a, 30u);
  EXPECT_NE(GetCurrentThreadId(), 0u);
}
