// Leaving the program through the controller: asked while a recording runs or starts, and at the
// end of an automatically stopped recording, with the kit's loop run as the start-up runs it and
// the end-of-run action going to a fake login manager.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/controller/app_messages.h"
#include "app/controller/end_action.h"
#include "engine/output/IRecOutput.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/IModeBuilder.h"
#include "platform/win32/power/power.h"
#include "tests/app/controller/controller_main_fixture.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/media_check.h"
#include "tests/support/recorded_span.h"

namespace {

using namespace std::chrono_literals;

constexpr char kRecordingBox[] = "ShowMessage:软件正在录制中，您确定要关闭吗？";

using ControllerExit = ControllerMain;

TEST_F(ControllerExit, WhileRecordingNoKeepsRecordingAndOkLeavesOnceTheFileIsListed) {
  CBllMain* controller = NewController([](CFileSetting& s) { s.systemSoundOn = 1; });
  ASSERT_TRUE(StartAndWaitUntilActive());
  IRecOutput* output = controller->record.curOutput;
  IRecTask* task = controller->record.modes.GetCurrentBuilder()->GetRecTask();
  ASSERT_FALSE(task->GetSourcesByType(RecSrcADevOut).empty());

  views_.messageAnswer = 2;  // 取消
  EXPECT_EQ(controller->Exit(), 0);
  EXPECT_EQ(views_.Count(kRecordingBox), 1);
  EXPECT_FALSE(controller->HasState(CBllMain::kStateLeaving));
  EXPECT_TRUE(output->HasState(IRecOutput::kStateActive));

  std::this_thread::sleep_for(1000ms);
  views_.messageAnswer = 1;  // 确定
  EXPECT_EQ(controller->Exit(), 0);
  EXPECT_TRUE(controller->HasState(CBllMain::kStateLeaving));
  ASSERT_TRUE(RunLoopUntilMainWindowGoes());

  // The loop ended through WM_EXIT_APP after the recording's end, not at the stop.
  EXPECT_EQ(views_.MainWindow()->exitRequests, 1);
  EXPECT_EQ(controller->fileList.getCount(), 1);
  EXPECT_EQ(views_.Count("ShowFileListPage"), 0);
  EXPECT_EQ(views_.Count("ReleaseMainWindowParts"), 1);
  EXPECT_EQ(views_.Count(kRecordingBox), 2);
  // The stop left the sound source to the output's last sound; it went once the output had ended.
  EXPECT_TRUE(task->GetSourcesByType(RecSrcADevOut).empty());
}

TEST_F(ControllerExit, ConfirmedDuringTheCountdownOfAStartItLeavesWithoutHanging) {
  CBllMain* controller = NewController([](CFileSetting& s) { s.countdownOn = 1; });
  views_.messageAnswer = 1;
  int exitDuringCountDown = -1;
  views_.duringCountDown = [&] { exitDuringCountDown = controller->Exit(); };

  EXPECT_EQ(controller->record.StartStop(true, false), 0);
  EXPECT_EQ(exitDuringCountDown, 0);
  EXPECT_EQ(views_.Count(kRecordingBox), 1);
  EXPECT_TRUE(controller->HasState(CBllMain::kStateLeaving));
  EXPECT_FALSE(controller->record.curOutput->HasState(IRecOutput::kStateActive));

  ASSERT_TRUE(RunLoopUntilMainWindowGoes());
  EXPECT_EQ(views_.MainWindow()->exitRequests, 1);
  EXPECT_TRUE(OutputFiles().empty());
  EXPECT_EQ(controller->fileList.getCount(), 0);
}

// The main window's × clicked right behind a stop (its close queued while the stop ran): nothing is
// asked, and the program leaves once the file, ended at the stop, is listed.
TEST_F(ControllerExit, ALeaveBehindAStopAsksNothingAndTheFileEndsAtTheStop) {
  CBllMain* controller = NewController();
  const auto asked = std::chrono::steady_clock::now();
  ASSERT_TRUE(StartAndWaitUntilActive());
  const auto active = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(2000ms);
  const auto stopping = std::chrono::steady_clock::now();
  controller->StopRecording();
  const auto stopped = std::chrono::steady_clock::now();
  EXPECT_EQ(controller->Exit(), 0);
  EXPECT_EQ(views_.Count(kRecordingBox), 0);
  EXPECT_TRUE(controller->HasState(CBllMain::kStateLeaving));
  ASSERT_TRUE(RunLoopUntilMainWindowGoes());
  EXPECT_EQ(views_.MainWindow()->exitRequests, 1);
  EXPECT_EQ(views_.Count(kRecordingBox), 0);
  EXPECT_EQ(controller->fileList.getCount(), 1);
  const auto files = OutputFiles();
  ASSERT_EQ(files.size(), 1u);
  const MediaCheck media = CheckMedia(files.back().string());
  ASSERT_TRUE(media.opened);
  EXPECT_TRUE((RecordedSpan{SecondsBetween(active, stopping), SecondsBetween(asked, stopped)}.Holds(media.duration)));
}

// libobs signals the deactivation a moment before the output stops counting as active; the
// WM_EXIT_APP of its handler may come within that moment and must leave, not ask again.
TEST_F(ControllerExit, TheMomentBetweenDeactivationAndInactivityIsNotTakenForARecording) {
  CBllMain* controller = NewController();
  ASSERT_TRUE(StartAndWaitUntilActive());
  IRecOutput* output = controller->record.curOutput;
  controller->AddState(CBllMain::kStateLeaving);
  controller->record.normalRecall.OnDeactivate(output);  // as libobs would, still active
  ASSERT_TRUE(RunLoopUntilMainWindowGoes());
  EXPECT_EQ(views_.Count(kRecordingBox), 0);
  EXPECT_EQ(controller->record.StartStop(false, false), 101);
  EXPECT_TRUE(WaitUntilFinished());
}

// The recording stops itself by its time limit (this recording only) with the end action "shut
// down": the program leaves by itself and, once everything was torn down, powers off once.
TEST_F(ControllerExit, AnAutomaticStopEndsTheRunAndPowersOffOnceWithNothingLeftRunning) {
  FakeLoginManager manager;
  ASSERT_TRUE(manager.IsReady());
  EndAction = 0;

  CBllMain* controller = NewController([](CFileSetting& s) {
    s.autoStopOn = 1;
    s.autoStopScope = 1;  // this recording only
    s.autoStopKind = 1;   // by time
    s.autoStopTime = 3000;
    s.endAction = 2;
    s.microphoneOn = 1;
    s.systemSoundOn = 1;
  });
  ASSERT_TRUE(StartAndWaitUntilActive());
  IRecTask* task = controller->record.modes.GetCurrentBuilder()->GetRecTask();
  ASSERT_NE(task, nullptr);
  EXPECT_FALSE(task->GetSourcesByType(RecSrcADevIn).empty());
  // The keep-awake request is made by a worker thread the start sets going.
  EXPECT_TRUE(PumpUntil([] { return !ActiveExecutionRequests().empty(); }));

  ASSERT_TRUE(RunLoopUntilMainWindowGoes());
  const auto files = OutputFiles();
  ASSERT_EQ(files.size(), 1u);
  const MediaCheck media = CheckMedia(files.back().string());
  ASSERT_TRUE(media.opened);
  EXPECT_NEAR(media.duration, 3.0, 0.2);
  EXPECT_EQ(controller->fileList.getCount(), 1);
  EXPECT_TRUE(task->GetSourcesByType(RecSrcADevIn).empty());
  EXPECT_TRUE(task->GetSourcesByType(RecSrcADevOut).empty());
  EXPECT_TRUE(PumpUntil([] { return ActiveExecutionRequests().empty(); }));
  EXPECT_EQ(EndAction, 2);
  EXPECT_EQ(controller->setting.autoStopOn, 0);
  EXPECT_EQ(CFileSetting().autoStopOn, 0);  // saved by the Exit that ended the loop

  CBllMain::DeleteInstance();
  EXPECT_EQ(views_.MainWindow(), nullptr);
  EXPECT_TRUE(manager.login.calls.empty());
  EXPECT_EQ(manager.CallsDuring([] { PerformEndAction(EndAction); }), std::vector<std::string>{"PowerOff false"});
  EndAction = 0;
}

}  // namespace
