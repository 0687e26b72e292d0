#include "foundation/log/CThreadHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_window.h"

namespace {

ThreadHookHandler Noting(std::vector<std::string>& calls, std::string who) {
  return [&calls, who](HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    calls.push_back(who + " " + std::to_string(msg - WM_USER) + " " + std::to_string(wParam) + " " +
                    std::to_string(lParam));
    return 0;
  };
}

}  // namespace

TEST(ThreadHook, CallWndProcHookCallsTheMessageHandlerThenTheWindowHandler) {
  RecordingWindow window;
  RecordingWindow other;
  std::vector<std::string> calls;
  auto& hook = CThreadHook::Instance();
  ASSERT_NE(hook.SetHook(WH_CALLWNDPROC), nullptr);
  const HHOOK installed = hook.SetHook(WH_CALLWNDPROC);  // the same type again: nothing changes
  CThreadHook::SetMessageHandler(WM_USER, Noting(calls, "message"));
  CThreadHook::SetWindowHandler(window.hwnd(), Noting(calls, "window"));

  EXPECT_EQ(SendMessageW(window.hwnd(), WM_USER, 3, 4), kOwnAnswer);  // the window still answers
  SendMessageW(window.hwnd(), WM_USER + 1, 5, 6);
  SendMessageW(other.hwnd(), WM_USER, 7, 8);
  EXPECT_EQ(calls, (std::vector<std::string>{"message 0 3 4", "window 0 3 4", "window 1 5 6", "message 0 7 8"}));
  EXPECT_EQ(hook.SetHook(WH_CALLWNDPROC), installed);

  calls.clear();
  CThreadHook::RemoveMessageHandler(WM_USER);
  CThreadHook::SetWindowHandler(window.hwnd(), Noting(calls, "replaced"));
  SendMessageW(window.hwnd(), WM_USER, 1, 2);
  EXPECT_EQ(calls, std::vector<std::string>{"replaced 0 1 2"});

  calls.clear();
  hook.Unhook();
  SendMessageW(window.hwnd(), WM_USER, 1, 2);
  EXPECT_TRUE(calls.empty());

  hook.SetHook(WH_CALLWNDPROC);
  hook.Reset();  // unhooks and forgets the window and message handlers
  hook.SetHook(WH_CALLWNDPROC);
  SendMessageW(window.hwnd(), WM_USER, 1, 2);
  EXPECT_TRUE(calls.empty());
  hook.Unhook();
}

TEST(ThreadHook, LowLevelKeyboardHookIsNotAvailableYet) {
  auto& hook = CThreadHook::Instance();
  EXPECT_EQ(hook.SetHook(WH_KEYBOARD_LL), nullptr);
  hook.Unhook();
}
