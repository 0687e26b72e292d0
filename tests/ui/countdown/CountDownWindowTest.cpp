// The countdown on the test X server with the engine's monitor list: where it opens, what its
// hotkey rows show, how it ends, and how a pause holds its picture.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>

#include "app/controller/CBllMain.h"
#include "platform/kit/controls/edit/SHotKeyCtrl.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/program_controls.h"
#include "tests/support/screen_lock.h"
#include "tests/support/screen_grab.h"
#include "ui/countdown/SDlgCountDown.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/resources/ui_resources_setup.h"
#include "uikit/toast/SDlgToast.h"
#include "velmaris_named_id_table/named_ids.h"

using namespace SOUI;

namespace {

constexpr int kPauseHotkey = 2;
constexpr qint64 kCountMs = 3000;
constexpr WORD kVkF9 = 0x78;

class CountDownWindowTest : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped()) return;
    ui_test::RegisterProgramControls();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    CBllMain::GetInstance();
  }
  void TearDown() override {
    CBllMain::DeleteInstance();
    if (setup_) TearDownUiResources(std::move(setup_));
    EngineOnTestDisplay::TearDown();
  }

  // Runs `act` inside the dialog's loop once it is on the screen; a countdown that never showed
  // is ended with 0 after a generous time so that the test fails rather than hangs.
  static void WhenShown(SDlgCountDown& dlg, std::function<void()> act) {
    QTimer::singleShot(0, [&dlg, act = std::move(act)] {
      if (!dlg.m_hWnd || !dlg.IsWindowVisible()) return WhenShown(dlg, act);
      QWindow* w = dlg.GetNativeWidget()->windowHandle();
      const bool exposed = w && QTest::qWaitForWindowExposed(w);
      EXPECT_TRUE(exposed);
      if (exposed) act();
    });
  }
  static RECT AnimationRect(SDlgCountDown& dlg) {
    const CRect rc = dlg.FindChildByName(L"animate_timing")->GetWindowRect();
    const CRect wnd = dlg.GetWindowRect();
    return RECT{wnd.left + rc.left, wnd.top + rc.top, wnd.left + rc.right, wnd.top + rc.bottom};
  }
  static RECT HotkeyRowsRect(SDlgCountDown& dlg) {
    const CRect anim = dlg.FindChildByName(L"animate_timing")->GetWindowRect();
    const CRect wnd = dlg.GetWindowRect();
    return RECT{wnd.left, wnd.top + anim.bottom, wnd.right, wnd.bottom};
  }

  ScreenLock screen_;
  std::unique_ptr<UiResourceSetup> setup_;
};

TEST_F(CountDownWindowTest, OpensTopmostCentredOnItsMonitorShowsTheHotkeysAsSetAndEndsWithOneAfterTheCount) {
  HotkeyItem* start = CBllMain::GetInstance()->setting.GetHotkey(1);
  ASSERT_NE(start, nullptr);
  start->virtualKey = kVkF9;
  start->modifiers = ::kHotkeyModCtrl | ::kHotkeyModShift;

  SDlgCountDown dlg;
  dlg.SetCenterMonitor(1);
  SDlgCountDown* announced = nullptr;
  dlg.SetOpenedHandler([&](SDlgCountDown* shown) { announced = shown; });
  CRect placed;
  std::wstring rows[4];
  QImage hotkeys;
  bool topmost = false;
  bool announcedWhileOpen = false;
  WhenShown(dlg, [&] {
    placed = dlg.GetWindowRect();
    topmost = (dlg.GetExStyle() & WS_EX_TOPMOST) != 0;
    announcedWhileOpen = announced == &dlg;
    const wchar_t* names[] = {L"hk_start", L"hk_pause", L"hk_show_main", L"hk_show_flow"};
    for (int i = 0; i < 4; ++i) rows[i] = dlg.FindChildByName2<SHotKeyCtrl>(names[i])->GetWindowText();
    hotkeys = GrabScreen(HotkeyRowsRect(dlg));
  });
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(dlg.DoModal(nullptr), SDlgCountDown::kCountEnded);
  EXPECT_GE(clock.elapsed(), kCountMs);
  EXPECT_TRUE(topmost);
  EXPECT_TRUE(announcedWhileOpen);
  EXPECT_EQ(announced, nullptr);
  // Centred on the second monitor (1920..3840 × 0..1080) by integer halves.
  EXPECT_EQ(placed.left, 1920 + (1920 - placed.Width()) / 2);
  EXPECT_EQ(placed.top, (1080 - placed.Height()) / 2);
  EXPECT_EQ(rows[0], SHotKeyCtrl::FormatHotKey(kVkF9, SOUI::kHotkeyModControl | SOUI::kHotkeyModShift));
  EXPECT_EQ(rows[1], SHotKeyCtrl::FormatHotKey('P', SOUI::kHotkeyModControl));
  EXPECT_TRUE(MatchesGolden(hotkeys, COUNTDOWN_GOLDEN_DIR "/countdown_hotkeys.png", "countdown_hotkeys"));
}

TEST_F(CountDownWindowTest, APauseHoldsThePictureAndTheCountGoesOnFromItOnlyAfterTheSecondPause) {
  SDlgCountDown dlg;
  QImage held, later, resumed;
  bool openWhilePaused = false;
  WhenShown(dlg, [&] {
    const RECT anim = AnimationRect(dlg);
    dlg.SendMessage(WM_HOTKEY, kPauseHotkey);
    EXPECT_FALSE(dlg.IsRunning());
    QTest::qWait(100);  // a frame drawn before the pause may still be on its way to the screen
    held = GrabScreen(anim);
    // Longer than the whole count: a running countdown would have ended by now.
    QTest::qWait(static_cast<int>(kCountMs) + 500);
    later = GrabScreen(anim);
    openWhilePaused = dlg.IsWindowVisible() != FALSE;
    dlg.SendMessage(WM_HOTKEY, kPauseHotkey);
    EXPECT_TRUE(dlg.IsRunning());
    ASSERT_EVENTUALLY(GrabScreen(anim) != held);
  });
  EXPECT_EQ(dlg.DoModal(nullptr), SDlgCountDown::kCountEnded);
  EXPECT_FALSE(held.isNull());
  EXPECT_EQ(held, later);
  EXPECT_TRUE(openWhilePaused);
}

TEST_F(CountDownWindowTest, TheRegistryEndsItWithEightAndIsAnsweredHundred) {
  SDlgCountDown dlg;
  int registryAnswer = 0;
  WhenShown(dlg, [&] {
    // CloseAllDlgs answers for the whole stack; the dialog's own answer is what it returns.
    registryAnswer = dlg.CloseByRecall();
  });
  EXPECT_EQ(dlg.DoModal(nullptr), SDlgCountDown::kClosedByRecall);
  EXPECT_EQ(registryAnswer, 100);
  EXPECT_TRUE(CMgrDlgRecall::Instance()->IsDlgStackEmpty());

  SDlgCountDown second;
  WhenShown(second, [&] { CMgrDlgRecall::Instance()->CloseAllDlgs(); });
  EXPECT_EQ(second.DoModal(nullptr), SDlgCountDown::kClosedByRecall);
}

// The toast that tells why a start waited ("正在保存上一个文件…") is still showing when the count
// opens over the same monitor: it moves clear of the count, and every pixel of its lines shows on
// the screen as the toast drew it.
TEST_F(CountDownWindowTest, AToastShowingAsTheCountOpensStaysWholeBesideIt) {
  SDlgToast* toast = CBllMain::GetInstance()->GetToast();
  toast->Show(L"正在保存上一个文件，保存完成后开始录制", L"");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(toast->GetNativeWidget()->windowHandle()));
  SDlgCountDown dlg;
  dlg.SetCenterMonitor(0);
  CRect toastRect, countRect;
  int differing = -1, compared = 0;
  WhenShown(dlg, [&] {
    toastRect = toast->GetWindowRect();
    countRect = dlg.GetWindowRect();
    const QImage drawn = toast->GetNativeWidget()->grab().toImage();
    std::vector<RECT> lines;
    for (SWindow* line : toast->GetTextWindows()) lines.push_back(line->GetWindowRect());
    // Until the toast's move has reached the server and the screen shows it as drawn.
    static_cast<void>(QTest::qWaitFor([&] {
      toastRect = toast->GetWindowRect();
      differing = PixelsShownOtherwise(drawn, toastRect, lines, &compared);
      return differing == 0;
    }, 5000));
    dlg.EndDialog(SDlgCountDown::kCountEnded);
  });
  dlg.DoModal(nullptr);
  EXPECT_FALSE(QRect(toastRect.left, toastRect.top, toastRect.Width(), toastRect.Height())
                   .intersects(QRect(countRect.left, countRect.top, countRect.Width(), countRect.Height())))
      << "toast " << toastRect.top << ".." << toastRect.bottom << ", count " << countRect.top << ".." << countRect.bottom;
  EXPECT_GT(compared, 0);
  EXPECT_EQ(differing, 0) << "of " << compared << " pixels of the toast's lines";
}

}  // namespace
