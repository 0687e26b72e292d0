// The controller as the program runs it: made, initialised with the test main window, driven,
// left through its Exit and the kit's loop, and deleted; its data files outlive it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "app/controller/CBllMain.h"
#include "app/controller/app_messages.h"
#include "app/controller/mode_keys.h"
#include "app/paths/app_data_files.h"
#include "engine/output/IRecOutput.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "foundation/mainthread/CMainThreadTaskQueue.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/camera/CameraTaskRunner.h"
#include "platform/win32/power/power.h"
#include "tests/app/controller/controller_main_fixture.h"
#include "tests/engine/output/fixture/deactivation_hold.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/media_check.h"
#include "tests/support/small_file_system.h"

namespace {

using namespace std::chrono_literals;

// Room left on the small output file system, in blocks of 4 KiB.
constexpr int kFreeBlocks = 6;

TEST_F(ControllerMain, AControllerMadeAfterAnotherEndedHearsItsCameraDevicesLoad) {
  NewController();
  ASSERT_TRUE(PumpUntil([&] { return views_.MainWindow()->modeViewRefreshes >= 1; }));
  // The first one ends, stopping the camera tasks, as the next is made with a main window of its
  // own, which its device load tells in turn.
  NewController();
  EXPECT_TRUE(PumpUntil([&] { return views_.MainWindow()->modeViewRefreshes >= 1; }));
}

TEST_F(ControllerMain, InitThenARecordingIsListedAndTheListOutlivesTheControllerUntilTheFileIsGone) {
  CBllMain* controller = NewController();
  const HWND main = views_.GetMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(CMainThreadTaskQueue::GetInstance().GetTargetWnd(), main);
  for (const char* step : {"CreateKeyMouseTip", "CreateToolWindows", "CreateMainWindow", "ShowRecordState"})
    EXPECT_EQ(views_.Count(step), 1) << step;
  EXPECT_GE(views_.Count("SelectMode"), 1);
  // The camera device list loaded in the background tells the main window.
  EXPECT_TRUE(PumpUntil([&] { return views_.MainWindow()->modeViewRefreshes >= 1; }));

  views_.Clear();
  using Clock = std::chrono::steady_clock;
  Clock::time_point pausing, paused, resuming, resumed;
  const std::string file = RecordCurrent(3000ms, [&] {
    std::this_thread::sleep_for(1000ms);
    pausing = Clock::now();
    ASSERT_EQ(controller->record.Pause(true), 1);
    paused = Clock::now();
    std::this_thread::sleep_for(1000ms);
    resuming = Clock::now();
    ASSERT_EQ(controller->record.Pause(false), 1);
    resumed = Clock::now();
  });
  ASSERT_FALSE(file.empty());
  ASSERT_TRUE(PumpUntil([&] { return views_.Count("ShowFileListPage") == 1; }));
  // libobs raises "stop" and "deactivate" in either order: the stop's state may come after the page.
  EXPECT_GE(views_.Count("ShowRecordState"), 7);
  EXPECT_TRUE(PumpUntil([&] { return views_.Count("ShowRecordState") >= 8; }));
  EXPECT_EQ(views_.Count("TidyAfterRecording"), 1);

  const MediaCheck media = CheckMedia(file);
  ASSERT_TRUE(media.opened);
  // What ran before and after the pause; an unpaused file would last a second longer.
  const RecordedSpan withoutPause{lastSpan_.shortest - SecondsBetween(pausing, resumed),
                                  lastSpan_.longest - SecondsBetween(paused, resuming)};
  EXPECT_TRUE(withoutPause.Holds(media.duration));
  ASSERT_EQ(controller->fileList.getCount(), 1);
  ExpectItemDescribesFile(controller->fileList.GetItems()[0], file, media);
  EXPECT_EQ(CAdapterListFile().getCount(), 1);  // in the data file at once

  // Deleting the controller writes both data files.
  std::filesystem::remove(PathOf(GetFileListDataPath()));
  std::filesystem::remove(PathOf(GetModeListDataPath()));
  CBllMain::DeleteInstance();
  EXPECT_EQ(views_.MainWindow(), nullptr);
  EXPECT_EQ(GetSharedMainThreadTask().owner, nullptr);  // the camera runner stopped
  EXPECT_TRUE(std::filesystem::exists(PathOf(GetModeListDataPath())));
  {
    CAdapterListFile afterDeletion;
    ASSERT_EQ(afterDeletion.getCount(), 1);
    EXPECT_EQ(afterDeletion.GetItems()[0].path, Utf8ToWideStr(file));
  }

  std::filesystem::remove(file);
  EXPECT_EQ(NewController()->fileList.getCount(), 0);
}

TEST_F(ControllerMain, TheSavedModeBecomesCurrentWhenItHasABuilder) {
  const struct {
    int uiMode;
    const wchar_t* key;
  } cases[] = {{0, kModeKeyFullscreen}, {1, kModeKeyWindow},     {2, kModeKeyCrop},  {3, kModeKeyDshow},
               {4, kModeKeyFullscreen}, {5, kModeKeyVarious},    {6, kModeKeyVoice}, {7, kModeKeyFullscreen}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uiMode);
    CBllMain* controller = NewController([&](CFileSetting& s) { s.mode = c.uiMode; });
    // Modes whose builder is not there yet keep full screen, as 4 and 7 do.
    const std::wstring expected = controller->record.modes.FindBuilder(c.key) ? c.key : kModeKeyFullscreen;
    EXPECT_EQ(controller->record.modes.GetCurrentKey(), expected);
  }
}

// The output folder is a small file system that fills up during the recording: the output ends
// by itself with the full-disk code, the user is told over the main window, and the part written
// is listed and plays.
TEST_F(ControllerMain, AFullDiskEndsTheRecordingWithItsBoxAndThePlayablePartIsListed) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  const SmallFileSystem mounted(outDir_, 4);
  ASSERT_TRUE(mounted.Mounted()) << "cannot mount a tmpfs";
  {
    // A still screen makes little data: only a little room is left to fill.
    std::ofstream filler(outDir_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 4 * 1024 / 4 - kFreeBlocks; ++i) filler << block;
  }

  CBllMain* controller = NewController();
  ASSERT_EQ(controller->record.StartStop(true, false), 1);
  ASSERT_TRUE(PumpUntil([&] { return views_.Count("ShowFileListPage") == 1; }, 120000));

  const auto& requests = views_.Requests();
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "ShowMessage:磁盘空间不足!"), 1);
  ASSERT_EQ(controller->fileList.getCount(), 1);
  const std::string file = PathOf(controller->fileList.GetItems()[0].path).string();
  const MediaCheck media = CheckMedia(file);
  EXPECT_TRUE(media.opened);
  EXPECT_GT(media.videoFrames, 0);
  EXPECT_EQ(media.decodeErrors, 0);
}

// The output folder is full before the recording starts: the user is told, as when it fills up
// while recording, and nothing is left in the folder.
TEST_F(ControllerMain, ADiskFullAtTheStartIsToldAndLeavesNoFile) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  const SmallFileSystem mounted(outDir_, 1);
  ASSERT_TRUE(mounted.Mounted()) << "cannot mount a tmpfs";
  std::ofstream(outDir_ / "filler", std::ios::binary) << std::string(2 * 1024 * 1024, 'x');  // more than fits

  CBllMain* controller = NewController();
  controller->record.StartStop(true, false);
  const auto& requests = views_.Requests();
  ASSERT_TRUE(PumpUntil([&] { return std::count(requests.begin(), requests.end(), "ShowMessage:磁盘空间不足!") == 1; },
                        120000));
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(outDir_)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"filler"});
  EXPECT_EQ(controller->fileList.getCount(), 0);
}

// A recording that ends by its time limit: its end is handled while libobs, a moment behind,
// still calls the output active (held there until the end was handled). The builder still lets
// go of the microphone, the system sound and the keep-awake request.
TEST_F(ControllerMain, ARecordingEndedByItsLimitLetsGoOfItsSoundAndKeepAwakeWhileLibobsLagsBehind) {
  CBllMain* controller = NewController([](CFileSetting& s) {
    s.autoStopOn = 1;
    s.autoStopKind = 1;  // by time
    s.autoStopTime = 2000;
    s.microphoneOn = 1;
    s.systemSoundOn = 1;
  });
  ASSERT_TRUE(StartAndWaitUntilActive());
  DeactivationHold hold(controller->record.curOutput);
  IRecTask* task = controller->record.modes.GetCurrentBuilder()->GetRecTask();
  ASSERT_NE(task, nullptr);
  EXPECT_FALSE(task->GetSourcesByType(RecSrcADevIn).empty());
  EXPECT_TRUE(PumpUntil([] { return !ActiveExecutionRequests().empty(); }));

  ASSERT_TRUE(PumpUntil([&] { return views_.Count("ShowFileListPage") == 1; }));
  EXPECT_TRUE(hold.HeldWhileActive());
  EXPECT_TRUE(task->GetSourcesByType(RecSrcADevIn).empty());
  EXPECT_TRUE(task->GetSourcesByType(RecSrcADevOut).empty());
  EXPECT_TRUE(PumpUntil([] { return ActiveExecutionRequests().empty(); }));
  hold.Release();
  EXPECT_EQ(controller->fileList.getCount(), 1);
}

// Twenty short recordings through the controller; the last one's hand-over is still pending when
// the controller is deleted: the deletion runs it (with the settings and the list still there) and
// the data file lists every file once, in order.
TEST_F(ControllerMain, ShortRecordingsInARowAreListedOnceInOrderAlsoWhenTheDeletionComesFirst) {
  NewController();
  constexpr int kCycles = 20;
  const std::vector<std::wstring> files = RecordShortOnesInARow(kCycles, false);
  ASSERT_EQ(files.size(), static_cast<std::size_t>(kCycles));
  ASSERT_EQ(views_.Count("ShowFileListPage"), kCycles - 1);
  CBllMain::DeleteInstance();

  CAdapterListFile list;
  std::vector<std::wstring> listed;
  for (const FileListItem& item : list.GetItems()) listed.push_back(item.path);
  EXPECT_EQ(listed, files);
}

}  // namespace
