// The countdown on the test X server with the engine's monitor list: where it opens, what its
// hotkey rows show, how it ends, how a pause holds its picture, and where a toast stands beside it.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/controller/CBllMain.h"
#include "platform/kit/controls/edit/SHotKeyCtrl.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/program_controls.h"
#include "tests/support/screen_lock.h"
#include "tests/support/screen_grab.h"
#include "tests/support/server_dpi.h"
#include "ui/countdown/SDlgCountDown.h"
#include "ui/cropview/SDlgCropView.h"
#include "ui/mainwnd/SDlgLoading.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/resources/ui_resources_setup.h"
#include "uikit/toast/SDlgToast.h"
#include "velmaris_named_id_table/named_ids.h"

using namespace SOUI;

namespace {

constexpr int kPauseHotkey = 2;
constexpr wchar_t kSavingToast[] = L"正在保存上一个文件，保存完成后开始录制";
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

  // Where the toast stands once the screen shows every pixel of its lines as the toast drew them
  // (within five seconds), and how many pixels differ.
  struct ToastLook {
    QRect rect;
    int differing = -1;
    int compared = 0;
  };
  static ToastLook LookAtToast(SDlgToast& toast) {
    ToastLook look;
    const QImage drawn = toast.GetNativeWidget()->grab().toImage();
    std::vector<RECT> lines;
    for (SWindow* line : toast.GetTextWindows()) lines.push_back(line->GetWindowRect());
    static_cast<void>(QTest::qWaitFor([&] {
      const CRect rc = toast.GetWindowRect();
      look.rect = QRect(rc.left, rc.top, rc.Width(), rc.Height());
      look.differing = PixelsShownOtherwise(drawn, rc, lines, &look.compared);
      return look.differing == 0;
    }, 5000));
    return look;
  }
  // In the run at 100 %: runs the test again on desktops at 150 % and 200 %, and is false. In
  // those runs: lays out in the desktop's scale, and is true.
  bool RunAtEachScale() {
    if (InAScaledRun()) {
      SLayoutSize::setDefUnit(SLayoutSize::dp);
      return true;
    }
    screen_.reset();
    RunThisTestAgainAtEachScale();
    return false;
  }
  static QRect OnScreen(const CRect& rc) { return QRect(rc.left, rc.top, rc.Width(), rc.Height()); }
  // A child's rectangle on the screen.
  static QRect OnScreen(SHostWnd& host, const wchar_t* child) {
    CRect rc = host.FindChildByName(child)->GetWindowRect();
    rc.OffsetRect(host.GetWindowRect().left, host.GetWindowRect().top);
    return OnScreen(rc);
  }

  // Let go of by a test that runs again on a scaled desktop: that run takes the screen itself.
  std::optional<ScreenLock> screen_{std::in_place};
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
  toast->Show(kSavingToast, L"");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(toast->GetNativeWidget()->windowHandle()));
  SDlgCountDown dlg;
  dlg.SetCenterMonitor(0);
  ToastLook look;
  QRect count;
  WhenShown(dlg, [&] {
    count = OnScreen(dlg.GetWindowRect());
    look = LookAtToast(*toast);
    dlg.EndDialog(SDlgCountDown::kCountEnded);
  });
  dlg.DoModal(nullptr);
  EXPECT_FALSE(look.rect.intersects(count))
      << "toast " << look.rect.top() << ".." << look.rect.bottom() << ", count " << count.top() << ".." << count.bottom();
  EXPECT_GT(look.compared, 0);
  EXPECT_EQ(look.differing, 0) << "of " << look.compared << " pixels of the toast's lines";
}

// A start asked while the last file is still being saved, with the main window on the second
// monitor: the toast that says so shows over the main window under its loading card, and again as
// the count opens over a 640 × 480 region recorded on that monitor. At 150 % and 200 % it stands on
// the second monitor, clear of the card, of the count and of the region's frame, and every pixel of
// its lines shows as the toast drew it.
TEST_F(CountDownWindowTest, TheSavingToastStandsClearOfTheCardTheCountAndTheFrameOnTheMainWindowsMonitor) {
  if (!RunAtEachScale()) return;
  const QRect second(1920, 0, 1920, 1080);
  const auto expectClear = [&second](const ToastLook& look, const std::vector<std::pair<const char*, QRect>>& others) {
    EXPECT_TRUE(second.contains(look.rect)) << "toast at " << look.rect.x() << "," << look.rect.y();
    for (const auto& [what, other] : others)
      EXPECT_FALSE(look.rect.intersects(other)) << "toast " << look.rect.x() << "," << look.rect.y() << " "
                                                << look.rect.width() << "x" << look.rect.height() << " over the " << what
                                                << " " << other.x() << "," << other.y() << " " << other.width() << "x"
                                                << other.height();
    EXPECT_GT(look.compared, 0);
    EXPECT_EQ(look.differing, 0) << "of " << look.compared << " pixels of the toast's lines";
  };

  // The main window as large as the program's at the desktop's scale, centred on the second monitor.
  TestMainWindow main;
  ASSERT_NE(main.Create(nullptr, 0, 0, 0, 0), nullptr);
  const QSize mainSize(902 * main.GetScale() / 100, 502 * main.GetScale() / 100);
  main.MoveWindow(CRect(CPoint(second.center().x() - mainSize.width() / 2, second.center().y() - mainSize.height() / 2),
                        CSize(mainSize.width(), mainSize.height())),
                  TRUE);
  main.ShowWindow(SW_SHOWNOACTIVATE);
  CMgrDlgRecall::Instance()->AddWnd(main.m_hWnd);
  SDlgLoading loading;
  ASSERT_NE(loading.Create(main.m_hWnd, WS_POPUP, 0, 0, 0, 0, 0), nullptr);
  loading.SendMessage(WM_INITDIALOG);
  loading.ShowOver(main.m_hWnd);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(loading.GetNativeWidget()->windowHandle()));

  SDlgToast* toast = CBllMain::GetInstance()->GetToast();
  toast->Show(kSavingToast, L"");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(toast->GetNativeWidget()->windowHandle()));
  {
    SCOPED_TRACE("over the main window");
    expectClear(LookAtToast(*toast), {{"loading card", OnScreen(loading, L"wnd_card")}});
  }

  // The file is saved: the card goes, and the start minimises the main window and shows the
  // region's frame, then the count over it.
  loading.ShowWindow(SW_HIDE);
  main.ShowWindow(SW_MINIMIZE);
  auto* frame = new SDlgCropView(nullptr);
  ASSERT_NE(frame->Create(), nullptr);
  frame->SendMessage(WM_INITDIALOG);
  frame->SetRegion(1, 640, 300, 640, 300);
  frame->ShowWindow(SW_SHOWNOACTIVATE);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->GetNativeWidget()->windowHandle()));
  toast->Show(kSavingToast, L"");
  SDlgCountDown dlg;
  ToastLook asTheCountOpens, whileItShows;
  QRect count;
  WhenShown(dlg, [&] {
    count = OnScreen(dlg.GetWindowRect());
    asTheCountOpens = LookAtToast(*toast);
    toast->Show(kSavingToast, L"");
    whileItShows = LookAtToast(*toast);
    dlg.EndDialog(SDlgCountDown::kCountEnded);
  });
  dlg.DoModal(frame->m_hWnd);
  const QRect region = OnScreen(frame->GetWindowRect());
  frame->DestroyWindow();
  CMgrDlgRecall::Instance()->RemoveWnd(main.m_hWnd);
  for (const auto& [what, look] : {std::pair{"as the count opens", asTheCountOpens}, {"while the count shows", whileItShows}}) {
    SCOPED_TRACE(what);
    expectClear(look, {{"count", count}, {"region's frame", region}});
  }
}

// A start with the main window on the second monitor and a small region recorded on the first: the
// start minimises the main window, the frame shows and the count opens over the region, shrunk to
// fit it at 200 % (to 148 %, a scale its picture strip does not divide into whole frames). Held at
// its second second, the screen shows the count's frame of the moment whole and centred in its
// place, nothing of the frames beside it, and the hotkey rows under it.
TEST_F(CountDownWindowTest, TheCountShrunkOverARegionShowsItsPictureWholeWithTheMainWindowOnTheOtherMonitor) {
  if (!RunAtEachScale()) return;
  TestMainWindow main;
  ASSERT_NE(main.Create(nullptr, 0, 0, 0, 0), nullptr);
  main.MoveWindow(CRect(CPoint(1920 + 200, 100), CSize(902 * main.GetScale() / 100, 502 * main.GetScale() / 100)), TRUE);
  main.ShowWindow(SW_SHOW);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main.GetNativeWidget()->windowHandle()));
  CMgrDlgRecall::Instance()->AddWnd(main.m_hWnd);
  main.ShowWindow(SW_MINIMIZE);
  auto* frame = new SDlgCropView(nullptr);
  ASSERT_NE(frame->Create(), nullptr);
  frame->SendMessage(WM_INITDIALOG);
  frame->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  frame->SetRegion(0, 300, 200, 1920 - 300 - 516, 1080 - 200 - 386);
  frame->ShowWindow(SW_SHOW);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->GetNativeWidget()->windowHandle()));
  SDlgCountDown dlg;
  QRect count;
  QImage picture, rows;
  WhenShown(dlg, [&] {
    count = OnScreen(dlg.GetWindowRect());
    QTest::qWait(2000);
    dlg.Pause();
    QTest::qWait(200);
    picture = GrabScreen(AnimationRect(dlg));
    rows = GrabScreen(HotkeyRowsRect(dlg));
    dlg.EndDialog(SDlgCountDown::kCountEnded);
  });
  dlg.DoModal(frame->m_hWnd);
  frame->DestroyWindow();
  CMgrDlgRecall::Instance()->RemoveWnd(main.m_hWnd);
  EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(count)) << "count at " << count.x() << "," << count.y();
  ASSERT_FALSE(picture.isNull());
  // The columns the picture lights on a black desktop, looked at in the middle half of its rows:
  // the region's frame may run along its top.
  const auto lit = [](const QImage& image, int x) {
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
      if (qGray(image.pixel(x, y)) > 48) return true;
    return false;
  };
  int first = -1, last = -1;
  for (int x = 0; x < picture.width(); ++x)
    if (lit(picture, x)) {
      if (first < 0) first = x;
      last = x;
    }
  ASSERT_GE(first, 0) << "nothing of the count's picture on the screen";
  EXPECT_GT(first, 0) << "a frame's neighbour shows at the picture's left edge";
  EXPECT_LT(last, picture.width() - 1) << "the frame is cut at the picture's right edge";
  EXPECT_LE(std::abs(first - (picture.width() - 1 - last)), 2)
      << "lit from " << first << " to " << last << " of " << picture.width() << " columns";
  int litRowColumns = 0;
  for (int x = 0; x < rows.width(); ++x) litRowColumns += lit(rows, x) ? 1 : 0;
  EXPECT_GT(litRowColumns, rows.width() / 4) << "the hotkey rows are not on the screen";
}

}  // namespace
