#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/uikit/uikit_test_app.h"
#include "uikit/toast/SDlgToast.h"

using namespace SOUI;

namespace {

class ToastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uikit_test::App();
    ASSERT_NE(toast_.Create(), nullptr);
    ASSERT_FALSE(toast_.IsWindowVisible());
  }
  void TearDown() override { toast_.DestroyWindow(); }

  // One timer tick, delivered at once so that the test counts them rather than the clock.
  void Tick() { toast_.SendMessage(WM_TIMER, kToastTimerId); }
  int Alpha() const { return static_cast<int>(toast_.GetNativeWidget()->windowOpacity() * 255.0 + 0.5); }
  std::vector<std::wstring> Lines() const {
    std::vector<std::wstring> lines;
    for (SWindow* w : toast_.GetTextWindows()) lines.push_back(w->GetWindowText());
    return lines;
  }

  SDlgToast toast_;
};

TEST_F(ToastTest, StaysOpaqueThenFadesOverTheLast200MsAndHidesOnTheHundredthTick) {
  toast_.Show(L"已开始录制", L"");
  EXPECT_TRUE(toast_.IsWindowVisible());
  EXPECT_EQ(Lines(), std::vector<std::wstring>{L"已开始录制"});
  for (int i = 0; i < 80; ++i) Tick();  // remaining 200
  EXPECT_EQ(Alpha(), 255);
  std::vector<int> fade;
  for (int i = 0; i < 19; ++i) {
    Tick();
    fade.push_back(Alpha());
  }
  EXPECT_EQ(fade.front(), 242);  // remaining 190
  EXPECT_EQ(fade.back(), 12);    // remaining 10
  EXPECT_TRUE(std::is_sorted(fade.rbegin(), fade.rend()));
  EXPECT_TRUE(toast_.IsWindowVisible());
  Tick();
  EXPECT_FALSE(toast_.IsWindowVisible());
}

TEST_F(ToastTest, ShowsForAboutOneSecondOfRealTime) {
  QElapsedTimer clock;
  clock.start();
  toast_.Show(L"提示", L"");
  ASSERT_TRUE(uikit_test::PumpUntil([&] { return !toast_.IsWindowVisible(); }));
  // 100 ticks of at least 10 ms; only a lower bound, the machine may be slow.
  EXPECT_GE(clock.elapsed(), 900);
}

TEST_F(ToastTest, ASecondShowReplacesTheFirstAndRestartsTheFullSecond) {
  toast_.Show(L"第一条", L"");
  for (int i = 0; i < 50; ++i) Tick();
  toast_.Show(L"第二条", L"下一行", L"");
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"第二条", L"下一行"}));
  for (int i = 0; i < 99; ++i) Tick();
  EXPECT_TRUE(toast_.IsWindowVisible());
  Tick();
  EXPECT_FALSE(toast_.IsWindowVisible());
  toast_.Show(L"", L"");  // an empty text makes no line
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ToastTest, IsCentredOnTheScreenWhenNoWindowIsRegistered) {
  toast_.Show(L"居中", L"");
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  QPoint centre = toast_.GetNativeWidget()->geometry().center();
  EXPECT_LE((centre - screen->geometry().center()).manhattanLength(), 2);
  EXPECT_GT(toast_.GetWindowRect().Width(), 14);  // sized to its content
}

}  // namespace
