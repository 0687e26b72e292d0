// The pool's notify messages to its owner's window, delivered on the user-interface thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/tasks/CMgrTask.h"
#include "platform/win32/core/windows.h"
#include "probe_task.h"

namespace {

struct Notice {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

std::mutex gNoticesMutex;
std::vector<Notice> gNotices;

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TASKMGR_IDLE || msg == WM_TASKMGR_EXIT) {
    std::lock_guard lock(gNoticesMutex);
    gNotices.push_back({msg, wParam, lParam});
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

std::vector<Notice> Notices() {
  std::lock_guard lock(gNoticesMutex);
  return gNotices;
}

HWND MakeWindow() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpszClassName = L"TaskPoolNotifyTest";
    wc.lpfnWndProc = RecordingProc;
    return RegisterClassExW(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  return CreateWindowExW(0, L"TaskPoolNotifyTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                         nullptr);
}

// Runs the user-interface thread's events until the condition holds (false after a long limit).
bool PumpUntil(const std::function<bool()>& condition) {
  return WaitUntil([&] {
    QCoreApplication::processEvents();
    return condition();
  });
}

}  // namespace

TEST(TaskPoolNotify, PostsIdleThenExitWhenTheLastWorkerLeaves) {
  HWND hwnd = MakeWindow();
  ASSERT_NE(hwnd, nullptr);
  auto param = std::make_shared<int>(5);
  Journal journal;
  CMgrTask pool;
  pool.SetNotifyWnd(hwnd);
  pool.SetNotifyParam(param);
  auto task = std::make_shared<ProbeTask>("t", journal);
  pool.AddTask(L"t", task);
  ASSERT_TRUE(PumpUntil([&] { return Notices().size() >= 2; }));
  const std::vector<Notice> notices = Notices();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].msg, WM_TASKMGR_IDLE);
  EXPECT_EQ(notices[1].msg, WM_TASKMGR_EXIT);
  for (const Notice& notice : notices) {
    EXPECT_EQ(notice.wParam, reinterpret_cast<WPARAM>(param.get()));
    EXPECT_EQ(notice.lParam, reinterpret_cast<LPARAM>(&pool));
  }
  DestroyWindow(hwnd);
}
