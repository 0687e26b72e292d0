#include "foundation/log/CWndSubclass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_window.h"

namespace {

constexpr UINT kOther = WM_USER + 1;

// Handlers that note who ran, answering `code`.
SubclassHandler Noting(std::vector<std::string>& calls, std::string who, LRESULT code) {
  return [&calls, who, code](HWND, UINT, WPARAM, LPARAM) {
    calls.push_back(who);
    return code;
  };
}

WNDPROC ProcOf(HWND hwnd) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)); }

}  // namespace

TEST(WndSubclass, HookRefusesAMissingWindowAndASecondWindow) {
  RecordingWindow one;
  RecordingWindow two;
  CWndSubclass subclass;
  EXPECT_EQ(subclass.Hook(nullptr, {}, {}), -1);
  ASSERT_EQ(subclass.Hook(one.hwnd(), {}, {}), 0);
  EXPECT_EQ(subclass.Hook(two.hwnd(), {}, {}), -1);
  EXPECT_EQ(subclass.Hook(one.hwnd(), {}, {}), -1);
  EXPECT_EQ(ProcOf(two.hwnd()), &RecordingWindow::Procedure);  // untouched
  // Empty handlers pass everything to the window's own procedure.
  EXPECT_EQ(SendMessageW(one.hwnd(), WM_USER, 0, 0), kOwnAnswer);
}

TEST(WndSubclass, TwoObjectsOnOneWindowAreBothCalledAndTheLastRestoresTheProcedure) {
  RecordingWindow window;
  std::vector<std::string> calls;
  auto first = std::make_unique<CWndSubclass>();
  auto second = std::make_unique<CWndSubclass>();
  ASSERT_EQ(first->Hook(window.hwnd(), Noting(calls, "first before", 1), Noting(calls, "first after", 1)), 0);
  const WNDPROC shared = ProcOf(window.hwnd());
  EXPECT_NE(shared, &RecordingWindow::Procedure);
  ASSERT_EQ(second->Hook(window.hwnd(), Noting(calls, "second before", 1), Noting(calls, "second after", 1)), 0);
  EXPECT_EQ(ProcOf(window.hwnd()), shared);  // replaced once

  EXPECT_EQ(SendMessageW(window.hwnd(), WM_USER, 0, 0), kOwnAnswer);
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_EQ(window.Seen(), std::vector<UINT>{WM_USER});

  first.reset();
  EXPECT_EQ(ProcOf(window.hwnd()), shared);
  calls.clear();
  EXPECT_EQ(SendMessageW(window.hwnd(), WM_USER, 0, 0), kOwnAnswer);
  EXPECT_EQ(calls, (std::vector<std::string>{"second before", "second after"}));

  EXPECT_EQ(second->Unhook(), 0);
  EXPECT_EQ(ProcOf(window.hwnd()), &RecordingWindow::Procedure);
  calls.clear();
  SendMessageW(window.hwnd(), WM_USER, 0, 0);
  EXPECT_TRUE(calls.empty());

  // Subclassed afresh after everyone left.
  ASSERT_EQ(second->Hook(window.hwnd(), Noting(calls, "again", 1), {}), 0);
  SendMessageW(window.hwnd(), WM_USER, 0, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"again"});
}

TEST(WndSubclass, BeforeHandlersDecideWhatTheWindowSeesAndAnswers) {
  struct Case {
    LRESULT code;
    LRESULT result;
    bool windowSees;
  };
  const Case cases[] = {
      {0, 0, false},         // swallowed
      {1, kOwnAnswer, true},  // passed on
      {7, 7, false},         // answered by the handler
  };
  for (const auto& c : cases) {
    RecordingWindow window;
    std::vector<std::string> calls;
    CWndSubclass subclass;
    ASSERT_EQ(subclass.Hook(window.hwnd(), Noting(calls, "before", c.code), Noting(calls, "after", 1)), 0);
    EXPECT_EQ(SendMessageW(window.hwnd(), WM_USER, 0, 0), c.result) << c.code;
    EXPECT_EQ(!window.Seen().empty(), c.windowSees) << c.code;
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"})) << c.code;
  }
}

TEST(WndSubclass, ASwallowingHandlerStopsTheHandlersAfterItAndAnAfterHandlerAnsweringZeroEndsThatPhase) {
  RecordingWindow window;
  std::vector<std::string> calls;
  // The handler maps are ordered by object address: in an array, objects[0] comes first.
  CWndSubclass objects[2];
  ASSERT_EQ(objects[0].Hook(window.hwnd(), Noting(calls, "before 0", 0), Noting(calls, "after 0", 0)), 0);
  ASSERT_EQ(objects[1].Hook(window.hwnd(), Noting(calls, "before 1", 1), Noting(calls, "after 1", 1)), 0);
  EXPECT_EQ(SendMessageW(window.hwnd(), kOther, 0, 0), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"before 0", "after 0"}));
  EXPECT_TRUE(window.Seen().empty());
}
