// Leaving while a recording runs or starts, with the question shown as the program's own message
// box on the test X server and answered by a click on its buttons.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/controller/mode_keys.h"
#include "app/paths/app_data_files.h"
#include "engine/output/IRecOutput.h"
#include "tests/app/controller/timer_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/app/controller/controller_main_fixture.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/XTestInput.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

namespace {

using namespace std::chrono_literals;
using SOUI::SDlgTipChina;

class ControllerBoxes : public ControllerMain {
 protected:
  void SetUp() override {
    ControllerMain::SetUp();
    if (IsSkipped()) return;
    uikit_test::App();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    views_.showMessage = [this](const std::wstring& title, const std::wstring& line1, const std::wstring& line2,
                                const std::wstring& okText, const std::wstring& noText) {
      return RunBox(title, line1, line2, okText, noText);
    };
  }
  void TearDown() override {
    ControllerMain::TearDown();
    if (setup_) TearDownUiResources(std::move(setup_));
  }

  // The box as the program shows it, modal on the registry's top window; `button_` is clicked once
  // it is on the screen. 100 when no click ended it in time.
  int RunBox(const std::wstring& title, const std::wstring& line1, const std::wstring& line2,
             const std::wstring& okText, const std::wstring& noText) {
    SDlgTipChina box(title, okText, noText);
    box.AddLine(line1).SetUseMask(false);
    if (!line2.empty()) box.AddLine(line2);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&box] {
      if (IsWindow(box.m_hWnd)) box.EndDialog(100);
    });
    giveUp.start(30000);
    WhenShown(box, [&box, button = button_] {
      const SOUI::CRect rc = box.FindChildByName(button)->GetWindowRect();
      const QPoint centre =
          box.GetNativeWidget()->mapToGlobal(QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
      XTestInput driver;
      driver.Click(centre.x(), centre.y());
    });
    results_.push_back(static_cast<int>(box.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd())));
    return results_.back();
  }
  static void WhenShown(SDlgTipChina& box, std::function<void()> act) {
    uikit_test::Later([&box, act = std::move(act)] {
      if (!box.m_hWnd || !box.IsWindowVisible()) return WhenShown(box, act);  // the loop starts before the show
      QWindow* w = box.GetNativeWidget()->windowHandle();
      if (w && QTest::qWaitForWindowExposed(w)) act();
    });
  }

  const wchar_t* button_ = L"btn_no";
  std::vector<int> results_;
  std::unique_ptr<UiResourceSetup> setup_;
};

TEST_F(ControllerBoxes, WhileRecordingNoInTheBoxKeepsRecordingAndOkLeavesOnceTheFileIsListed) {
  CBllMain* controller = NewController();
  ASSERT_TRUE(StartAndWaitUntilActive());
  IRecOutput* output = controller->record.curOutput;

  button_ = L"btn_no";  // 取消
  EXPECT_EQ(controller->Exit(), 0);
  EXPECT_FALSE(controller->HasState(CBllMain::kStateLeaving));
  EXPECT_TRUE(output->HasState(IRecOutput::kStateActive));

  std::this_thread::sleep_for(500ms);
  button_ = L"btn_ok";  // 确定
  EXPECT_EQ(controller->Exit(), 0);
  EXPECT_TRUE(controller->HasState(CBllMain::kStateLeaving));
  ASSERT_TRUE(RunLoopUntilMainWindowGoes());
  EXPECT_EQ(views_.MainWindow()->exitRequests, 1);
  EXPECT_EQ(controller->fileList.getCount(), 1);
  EXPECT_EQ(views_.Count("ShowMessage:软件正在录制中，您确定要关闭吗？"), 2);
  EXPECT_EQ(results_, (std::vector<int>{2, 1}));  // clicked, not given up
}

TEST_F(ControllerBoxes, ConfirmedInTheBoxDuringAStartItLeavesWithoutHanging) {
  CBllMain* controller = NewController([](CFileSetting& s) { s.countdownOn = 1; });
  button_ = L"btn_ok";
  views_.duringCountDown = [&] { controller->Exit(); };
  EXPECT_EQ(controller->record.StartStop(true, false), 0);
  EXPECT_TRUE(controller->HasState(CBllMain::kStateLeaving));
  ASSERT_TRUE(RunLoopUntilMainWindowGoes());
  EXPECT_EQ(views_.MainWindow()->exitRequests, 1);
  EXPECT_TRUE(OutputFiles().empty());
  EXPECT_EQ(results_, std::vector<int>{1});
}

TEST_F(ControllerBoxes, AScheduledStartThatFailsIsLoggedAndALaterOneStillRecords) {
  FakeClock clock(OnDay(0, 9, 59, 58));
  CBllMain::SetTimerClock(clock.AsClock());
  const std::filesystem::path blocker = home_.Root() / "not-a-folder";
  std::ofstream(blocker) << "x";
  CBllMain* controller = NewController([&](CFileSetting& s) { s.outDir = Utf8ToWideStr((blocker / "videos").string()); });
  views_.showTip = [this](const std::wstring& title, const std::wstring& line, const std::wstring& okText) {
    return RunBox(title, line, L"", okText, L"");
  };
  button_ = L"btn_ok";
  CMgrRecTimer& timers = controller->record.timerMgr;
  const std::wstring previous = controller->record.modes.GetCurrentKey();
  for (const auto& [name, minute] : {std::pair{L"失败", 0}, std::pair{L"之后", 5}}) {
    CDataTimerRec record = MakeFullscreenRecord(name, Span(OnDay(0, 10, minute), 60'000));
    CTimerDate date = record.date;
    ASSERT_TRUE(timers.AddRecord(date, record, &controller->record.timerRecall));
  }

  clock.Set(OnDay(0, 10, 0));
  const std::string logged = LogBytes(LogEntry(OnDay(0, 10, 0), L"失败", OnDay(0, 10, 0), L""));
  ASSERT_TRUE(PumpUntil([&] { return ReadBytes(GetTimerLogPath()) == logged; }));
  EXPECT_EQ(results_, std::vector<int>{1});  // the folder's box, clicked away
  EXPECT_EQ(controller->record.modes.GetCurrentKey(), previous);
  EXPECT_EQ(controller->record.modes.FindBuilder(kModeKeyScheduled), nullptr);
  EXPECT_TRUE(Eventually([&] { return timers.GetRecordCount() == 1 && timers.GetJobCount() == 1; }));

  controller->setting.outDir = Utf8ToWideStr(outDir_.string());
  clock.Set(OnDay(0, 10, 5));
  ASSERT_TRUE(PumpUntil([&] {
    return controller->record.modes.GetCurrentKey() == kModeKeyScheduled &&
           controller->record.curOutput->HasState(IRecOutput::kStateActive);
  }));
  std::this_thread::sleep_for(500ms);
  clock.Set(OnDay(0, 10, 6));
  ASSERT_TRUE(PumpUntil([&] { return controller->fileList.getCount() == 1; }));
  EXPECT_EQ(OutputFiles().size(), 1u);
  EXPECT_EQ(ReadBytes(GetTimerLogPath()), logged);
  // The clock goes with this test.
  CBllMain::DeleteInstance();
  CBllMain::SetTimerClock(nullptr);
}

}  // namespace
