#include <gtest/gtest.h>

#include <QTest>

#include "platform/kit/host/CSimpleWnd.h"
#include "platform/win32/core/windows.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;

namespace {

class MessageWindow : public CSimpleWnd {
 public:
  explicit MessageWindow(std::vector<UINT>* log) : log_(log) {}
  BOOL ProcessWindowMessage(HWND, UINT msg, WPARAM, LPARAM, LRESULT& result, DWORD) override {
    if (msg >= WM_USER) {
      log_->push_back(msg);
      result = 7;
      return TRUE;
    }
    return FALSE;
  }
  void OnFinalMessage(HWND) override {
    log_->push_back(WM_NCDESTROY);
    delete this;
  }

 private:
  std::vector<UINT>* log_;
};

TEST(SimpleWndTest, MessageWindowGetsMessagesAndDeletesItselfAtTheEnd) {
  kit_test::App();
  std::vector<UINT> log;
  auto* wnd = new MessageWindow(&log);
  HWND hwnd = wnd->Create(L"test_message_window", 0, 0, 0, 0, 0, 0, HWND_MESSAGE);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(SendMessageW(hwnd, WM_USER + 1, 0, 0), 7);
  PostMessageW(hwnd, WM_USER + 2, 0, 0);
  ASSERT_EVENTUALLY((log.size()) == (2u));
  PostMessageW(hwnd, WM_CLOSE, 0, 0);  // unhandled: the window is destroyed
  ASSERT_EVENTUALLY((log.size()) == (3u));
  EXPECT_EQ(log.back(), WM_NCDESTROY);
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
