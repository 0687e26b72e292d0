// The controller's commands on the real engine: start or pause by the output's state, the limits
// of a running recording, the mode list's camera check, the segment and automatic-stop clash, and
// the dialogs run through the record views.
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/controller/mode_keys.h"
#include "app/helpers/display_texts.h"
#include "engine/output/IRecOutput.h"
#include "engine/factories/IRecOutFactory.h"
#include "engine/singleton/CObsEngine.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/mode_results.h"
#include "modes/camera/camera_device_tables.h"
#include "modes/camera/camera_task_counters.h"
#include "platform/kit/window/SWindow.h"
#include "tests/app/controller/commands_fixture.h"
#include "tests/support/media_check.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/recorded_span.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/toast/SDlgToast.h"

namespace {

constexpr std::uint64_t kMiB = 1048576;

// An output that records nothing: it runs once started and counts the stops asked of it, with
// the bytes written and the limits the test sets.
class LimitOutput : public IRecOutput {
 public:
  bool HasError() override { return false; }
  std::string GetLastError() override { return {}; }
  bool SetConfig(RecOutputConfig) override { return true; }
  RecOutputConfig GetConfig() override { return config; }
  std::uint64_t GetTotalBytes() override { return bytes; }
  bool StartWithPath(std::string) override { return Start(); }
  bool Start() override {
    RemoveState(kStateStarting);
    AddState(kStateActive);
    return true;
  }
  // A real output goes on writing until its encoders are drained; so does this one.
  bool Stop(bool) override { return ++stops, true; }
  bool Pause() override { return true; }
  bool Resume() override { return true; }
  int Type() override { return 0; }
  std::string GetName() override { return "limits"; }

  RecOutputConfig config;
  std::uint64_t bytes = 0;
  int stops = 0;
};

class ControllerLimits : public ControllerCommands {
 protected:
  void SetUp() override {
    ControllerCommands::SetUp();
    if (IsSkipped()) return;
    IRecOutFactory* factory = CObsEngine::GetInstance()->outputFactory;
    factory->Unregister(0);
    factory->Register(0, []() -> IRecOutput* { return new LimitOutput(); });
    ASSERT_EQ(main_->record.CreateOutput(false), 1);
  }
  void TearDown() override {
    if (LimitOutput* output = Running()) output->RemoveState(IRecOutput::kStateActive);
    ControllerCommands::TearDown();
  }

  // A fresh output recording into `path`.
  LimitOutput* Start(const std::filesystem::path& path) {
    if (LimitOutput* old = Running()) old->RemoveState(IRecOutput::kStateActive);
    main_->record.StartStop(true, false);
    main_->record.normalRecall.SetCurrentPath(Utf8ToWideStr(path.string()));
    return Running();
  }
  LimitOutput* Running() const { return main_ ? dynamic_cast<LimitOutput*>(Output()) : nullptr; }

};

TEST_F(ControllerLimits, EachRuleStopsWithItsResultAndBox) {
  const std::filesystem::path notAFolder = outDir_ / "a-file";
  std::filesystem::create_directories(outDir_);
  std::ofstream(notAFolder) << "x";
  struct Case {
    const char* what;
    std::filesystem::path path;
    std::uint64_t bytes;
    int sizeMiB;
    int durationMs;
    int seconds;
    int result;
    int stops;
    const char* box;  // the first line of the box shown, or none
  };
  const char* kGifBox = "ShowMessage:GIF录制内存达到上限（2G），文件已保存至输出目录";
  const Case cases[] = {
      {"a GIF at exactly 2 GiB", outDir_ / "a.gif", 2048 * kMiB, 0, 0, 1, 3, 1, kGifBox},
      {"a GIF one byte short", outDir_ / "a.gif", 2048 * kMiB - 1, 0, 0, 1, 0, 0, nullptr},
      {"an MP4 at 2 GiB", outDir_ / "a.mp4", 2048 * kMiB, 0, 0, 1, 0, 0, nullptr},
      {"a size limit of 2048 MiB reached", outDir_ / "a.mp4", 2048 * kMiB, 2048, 0, 1, 0, 1, nullptr},
      {"a size limit of 4096 MiB not reached", outDir_ / "a.mp4", 10, 4096, 0, 1, 0, 0, nullptr},
      {"the time limit reached", outDir_ / "a.mp4", 10, 0, 5000, 5, 0, 1, nullptr},
      {"the time limit not yet", outDir_ / "a.mp4", 10, 0, 5000, 4, 0, 0, nullptr},
      {"zero limits", outDir_ / "a.mp4", 100 * 1024 * kMiB, 0, 0, 100000, 0, 0, nullptr},
      {"a volume that cannot be measured", notAFolder / "sub" / "a.mp4", 10, 0, 0, 1, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    views_.Clear();
    LimitOutput* output = Start(c.path);
    ASSERT_NE(output, nullptr);
    output->bytes = c.bytes;
    output->config.limitFileSize = c.sizeMiB;
    output->config.limitDuration = c.durationMs;
    EXPECT_EQ(main_->CheckRecordLimits(c.seconds), c.result);
    EXPECT_EQ(output->stops, c.stops);
    EXPECT_EQ(views_.Count(c.box ? c.box : ""), c.box ? 1 : 0);
    EXPECT_EQ(main_->record.normalRecall.GetDurationText(), FormatDuration(c.seconds));
  }
}

TEST_F(ControllerLimits, TicksWhileTheBoxIsOpenStopOnceAndShowOneBox) {
  LimitOutput* output = Start(outDir_ / "a.gif");
  output->bytes = 2048 * kMiB;
  int ticks = 1;
  views_.showMessage = [&](const std::wstring&, const std::wstring&, const std::wstring&, const std::wstring&,
                           const std::wstring&) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(main_->CheckRecordLimits(++ticks), 0);
    return 1;
  };
  EXPECT_EQ(main_->CheckRecordLimits(ticks), 3);
  EXPECT_EQ(main_->CheckRecordLimits(++ticks), 0);
  EXPECT_EQ(output->stops, 1);
  EXPECT_EQ(views_.Count("ShowMessage:GIF录制内存达到上限（2G），文件已保存至输出目录"), 1);
  // The next recording is watched again.
  LimitOutput* next = Start(outDir_ / "b.gif");
  next->bytes = 2048 * kMiB;
  EXPECT_EQ(main_->CheckRecordLimits(1), 3);
  EXPECT_EQ(next->stops, 1);
}

TEST_F(ControllerLimits, AVolumeDownToTwoHundredMiBStopsWithTheDiskBox) {
  const std::filesystem::path volume = MountSmallVolume(210);
  if (volume.empty()) GTEST_SKIP() << "no RAM file system can be mounted here";
  LimitOutput* output = Start(volume / "a.mp4");
  Fill(volume / "filler", 10 * kMiB - 4096);  // one page more than 200 MiB left
  EXPECT_EQ(main_->CheckRecordLimits(1), 0);
  Fill(volume / "filler", 10 * kMiB);
  EXPECT_EQ(main_->CheckRecordLimits(2), 1);
  EXPECT_EQ(output->stops, 1);
  EXPECT_EQ(views_.Count("ShowMessage:剩余空间不足!"), 1);
}

TEST_F(ControllerCommands, NoOutputGivesTwo) {
  IRecOutput* kept = main_->record.curOutput;
  main_->record.curOutput = nullptr;
  EXPECT_EQ(main_->CheckRecordLimits(1), 2);
  EXPECT_EQ(main_->StartOrPause(), 0);
  main_->record.curOutput = kept;
}

}  // namespace

namespace {

TEST_F(ControllerCommands, StartOrPauseActsByTheOutputsState) {
  IRecOutput* idle = Output();
  ASSERT_NE(idle, nullptr);
  idle->AddState(IRecOutput::kStateStarting);
  EXPECT_EQ(main_->StartOrPause(), 0);  // a start under way
  EXPECT_EQ(Output(), idle);
  EXPECT_FALSE(idle->HasState(IRecOutput::kStateActive));
  idle->RemoveState(IRecOutput::kStateStarting);

  using Clock = std::chrono::steady_clock;
  const auto asked = Clock::now();
  EXPECT_EQ(main_->StartOrPause(), 1);  // idle: a fresh output starts
  ASSERT_TRUE(WaitUntilRecording());
  const auto active = Clock::now();
  IRecOutput* running = Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  const auto pausing = Clock::now();
  EXPECT_EQ(main_->StartOrPause(), 1);  // active: pauses
  const auto paused = Clock::now();
  EXPECT_TRUE(running->HasState(IRecOutput::kStatePaused));
  ASSERT_TRUE(running->HasState(IRecOutput::kStateActive));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const auto resuming = Clock::now();
  EXPECT_EQ(main_->StartOrPause(), 1);  // paused, with the active bit too: resumes
  const auto resumed = Clock::now();
  EXPECT_FALSE(running->HasState(IRecOutput::kStatePaused));
  EXPECT_EQ(Output(), running);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));

  const auto stopping = Clock::now();
  main_->record.StartStop(false, false);
  const auto stopped = Clock::now();
  ASSERT_TRUE(WaitUntilEnded());
  ASSERT_TRUE(VELMARIS_WAIT_FOR(main_->fileList.getCount() == 1, 30000));
  // The file leaves the paused stretch out: it lasts what ran before and after it.
  const RecordedSpan withoutPause{SecondsBetween(active, pausing) + SecondsBetween(resumed, stopping),
                                  SecondsBetween(asked, stopped) - SecondsBetween(paused, resuming)};
  const MediaCheck media = CheckMedia(WideToUtf8Str(main_->fileList.GetItems()[0].path));
  ASSERT_TRUE(media.opened);
  EXPECT_TRUE(withoutPause.Holds(media.duration));
}

TEST_F(ControllerCommands, TheCameraModeIsRefusedWhileItsDevicesLoadOrWhenThereAreNone) {
  struct Case {
    const char* what;
    bool loading;
    CameraDeviceList devices;
    int result;
    const char* box;
    const wchar_t* modeAfter;
  };
  // The device load the controller began at its start is over first.
  ASSERT_TRUE(VELMARIS_WAIT_FOR(!(GetCameraTaskKinds() & kCameraDeviceLoad), 30000));
  const Case cases[] = {
      {"loading", true, {}, kModeNotRecording, "ShowMessage:正在加载设备信息中，请稍后操作!", kModeKeyFullscreen},
      {"none found", false, {}, kModeNotRecording, "ShowMessage:未检测到视频设备!", kModeKeyFullscreen},
      {"a device found", false, {{"Test Camera", "test-camera"}}, kModeDone, nullptr, kModeKeyDshow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    views_.Clear();
    ReplaceCameraDevices(c.devices);
    if (c.loading) CameraTaskBorn(kCameraDeviceLoad);
    EXPECT_EQ(main_->SwitchToCameraMode('4', '2'), c.result);
    if (c.loading) CameraTaskGone(kCameraDeviceLoad);
    if (c.box) {
      EXPECT_EQ(views_.Count(c.box), 1);
    } else {
      EXPECT_EQ(std::count_if(views_.Requests().begin(), views_.Requests().end(),
                              [](const std::string& r) { return r.rfind("ShowMessage", 0) == 0; }),
                0);
    }
    EXPECT_EQ(main_->record.modes.GetCurrentKey(), std::wstring(c.modeAfter));
  }
  // Other modes never wait for the cameras.
  ReplaceCameraDevices({});
  views_.Clear();
  EXPECT_NE(main_->SwitchToCameraMode('6', '2'), kModeNotRecording);
  EXPECT_EQ(main_->record.modes.GetCurrentKey(), std::wstring(kModeKeyVoice));
  EXPECT_EQ(views_.Count("ShowMessage:未检测到视频设备!"), 0);
}

TEST(ModeKeyByDigit, TheMainWindowsModeListCharacters) {
  const std::pair<int, std::wstring> cases[] = {
      {'1', L""},           {'2', kModeKeyFullscreen}, {'3', kModeKeyCrop},   {'4', kModeKeyDshow},
      {'5', kModeKeyVarious}, {'6', kModeKeyVoice},     {'7', kModeKeyWindow}, {'8', L""},
  };
  for (const auto& [digit, key] : cases) EXPECT_EQ(GetModeKeyByDigit(digit), key) << static_cast<char>(digit);
}

TEST_F(ControllerCommands, SegmentsAndAutomaticStopTogetherAreRefusedWithAToast) {
  uikit_test::App();  // the toast's controls
  main_->setting.autoStopOn = 1;
  main_->setting.segmentsOn = 1;
  int field = 1;
  EXPECT_EQ(main_->CheckSegmentAutoStop(field), -1);
  EXPECT_EQ(field, 0);
  const auto& texts = main_->GetToast()->GetTextWindows();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front()->GetWindowText(), L"“分段录制”和“自动结束录制”不可同时使用");

  main_->setting.segmentsOn = 0;
  field = 1;
  EXPECT_EQ(main_->CheckSegmentAutoStop(field), 0);
  EXPECT_EQ(field, 1);
}

TEST_F(ControllerCommands, TheDialogsRunThroughTheViewsAndTheModeIsShownAgain) {
  for (const int answer : {1, 100}) {
    SCOPED_TRACE(answer);
    views_.dialogAnswer = answer;
    views_.Clear();
    main_->ShowSettings();
    EXPECT_EQ(views_.Count("RunOptionApp"), 1);
    EXPECT_EQ(views_.Count("ShowRecordState"), 1);
    EXPECT_EQ(views_.Count("SelectMode"), 1);

    views_.Clear();
    main_->EditWatermarks();
    EXPECT_EQ(views_.Count("RunWtmrkEditor"), 1);
    EXPECT_EQ(views_.Count("SelectMode"), answer == 100 ? 0 : 1);

    views_.Clear();
    main_->ShowKeyboardOptionDlg();
    EXPECT_EQ(views_.Requests(), std::vector<std::string>{"RunOptionKeyboard"});
  }
}

}  // namespace

namespace {

TEST_F(ControllerCommands, ARecordingOnAFillingVolumeStopsShowsTheBoxAndListsAPlayableFile) {
  const std::filesystem::path volume = MountSmallVolume(240);
  if (volume.empty()) GTEST_SKIP() << "no RAM file system can be mounted here";
  main_->setting.outDir = Utf8ToWideStr(volume.string());
  ASSERT_EQ(main_->StartOrPause(), 1);
  ASSERT_TRUE(WaitUntilRecording());
  // Another program fills the volume meanwhile; the record bar ticks once a second.
  int result = 0;
  std::uint64_t filled = 0;
  for (int seconds = 1; seconds <= 30 && result == 0; ++seconds) {
    filled += 4 * kMiB;
    Fill(volume / "filler", filled);
    QTest::qWait(1000);
    result = main_->CheckRecordLimits(seconds);
  }
  EXPECT_EQ(result, 1);
  EXPECT_EQ(views_.Count("ShowMessage:剩余空间不足!"), 1);
  ASSERT_TRUE(WaitUntilEnded());
  ASSERT_TRUE(VELMARIS_WAIT_FOR(main_->fileList.getCount() == 1, 30000));
  const std::string file = WideToUtf8Str(main_->fileList.GetItems().front().path);
  EXPECT_EQ(std::filesystem::path(file).parent_path(), volume);
  EXPECT_TRUE(CheckMedia(file).opened);
}

}  // namespace
