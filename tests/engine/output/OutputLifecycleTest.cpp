// Recording from code: the engine, a task and the recording output record real files; the
// output's signals reach the recall, and through it the user-interface thread, in order.
#include <gtest/gtest.h>


#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include "engine/output/CObsffmpegRecOutput.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/RecSrcType.h"
#include "foundation/mainthread/CMainThreadTaskQueue.h"
#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "platform/capture/obs_refs.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/output/fixture/MessageBoxLog.h"
#include "tests/engine/output/fixture/RecallLog.h"
#include "tests/engine/output/fixture/deactivation_hold.h"
#include "tests/engine/output/fixture/recording.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/media_check.h"

namespace {

using namespace std::chrono_literals;

// What the controller's recall does: notes the output's state bits as the signal leaves them,
// then hands the call to the user-interface thread and returns without waiting for it.
class UiThreadRecall : public IRecOutputRecall {
 public:
  struct Seen {
    std::string name;
    std::string file;
    bool starting, active, paused, stopping;
    bool onUiThread = false;
  };

  void OnStarting(IRecOutput* o) override { Post("OnStarting", "", o); }
  void OnStart(IRecOutput* o) override { Post("OnStart", "", o); }
  void OnPause(IRecOutput* o) override { Post("OnPause", "", o); }
  void OnUnpause(IRecOutput* o) override { Post("OnUnpause", "", o); }
  void OnStopping(IRecOutput* o) override { Post("OnStopping", "", o); }
  void OnStop(IRecOutput* o) override { Post("OnStop", "", o); }
  void OnFileFinished(const std::string& f, IRecOutput* o) override { Post("OnFileFinished", f, o); }
  void OnDeactivate(IRecOutput* o) override { Post("OnDeactivate", "", o); }
  void OnSegmentFinished(const std::string& f, IRecOutput* o) override { Post("OnSegmentFinished", f, o); }

  // Only read on the user-interface thread.
  std::vector<Seen> seen;

 private:
  void Post(const std::string& name, const std::string& file, IRecOutput* o) {
    Seen s{name, file, o->HasState(IRecOutput::kStateStarting), o->HasState(IRecOutput::kStateActive),
           o->HasState(IRecOutput::kStatePaused), o->HasState(IRecOutput::kStateStopping)};
    owner_.PostTask(0, 0, 0, false, [this, s](unsigned, unsigned, long) mutable {
      s.onUiThread = CMainThreadTaskQueue::GetInstance().IsMainThread();
      seen.push_back(s);
      return 0;
    });
  }
  CMgrMainThreadTask owner_;
};

class Recording : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped()) return;
    task_ = MakeRecordedTask();
    output_ = CObsEngine::GetInstance()->CreateOutput();
    ASSERT_NE(output_, nullptr);
  }
  void TearDown() override {
    if (output_) CObsEngine::GetInstance()->DestroyOutput(&output_);
    task_.reset();
    EngineOnTestDisplay::TearDown();
  }

  MessageBoxLog boxes_;
  TempFolder folder_;
  std::unique_ptr<CObsRecTask> task_;
  IRecOutput* output_ = nullptr;
};

std::vector<std::string> NamesOf(const std::vector<UiThreadRecall::Seen>& seen) {
  std::vector<std::string> names;
  for (const auto& s : seen) names.push_back(s.name);
  return names;
}

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::uint32_t Rgb(const MediaCheck& m) {
  return (std::uint32_t{m.probeRgb[0]} << 16) | (std::uint32_t{m.probeRgb[1]} << 8) | m.probeRgb[2];
}

TEST_F(Recording, ThreeSecondsWithAPauseIntoAPlayableFile) {
  constexpr std::uint32_t kFirstMonitorColor = 0xC03020;
  constexpr std::uint32_t kSecondMonitorColor = 0x20A040;
  ScreenPainter painter;
  painter.Fill(0, 0, 1920, 1080, kFirstMonitorColor);
  painter.Fill(1920, 0, 1920, 1080, kSecondMonitorColor);
  HandOffTarget target;
  UiThreadRecall recall;
  output_->recall = &recall;
  const std::string path = folder_.File("recording.mp4");
  ASSERT_TRUE(output_->SetConfig(FileConfig(path)));

  ASSERT_TRUE(output_->Start());
  ASSERT_TRUE(PumpUntil([&] { return IndexOf(NamesOf(recall.seen), "OnStart") >= 0; }));
  EXPECT_FALSE(output_->HasState(IRecOutput::kStateStarting));
  EXPECT_TRUE(output_->HasState(IRecOutput::kStateActive));
  EXPECT_TRUE(output_->HasState(IRecOutput::kStateActive | IRecOutput::kStatePaused));
  // A second start while recording says so and counts as started.
  EXPECT_TRUE(output_->Start());
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "程序正在录制中。。。");
  EXPECT_EQ(boxes_.Boxes()[0].caption, "提示");

  std::this_thread::sleep_for(1500ms);
  EXPECT_TRUE(output_->Pause());
  EXPECT_TRUE(output_->HasState(IRecOutput::kStatePaused));
  EXPECT_TRUE(output_->HasState(IRecOutput::kStateActive | IRecOutput::kStatePaused));
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(output_->Resume());
  EXPECT_FALSE(output_->HasState(IRecOutput::kStatePaused));
  EXPECT_FALSE(output_->Resume());  // not paused: nothing to do
  std::this_thread::sleep_for(1500ms);

  ASSERT_TRUE(output_->Stop(false));
  // The output ends while this (the user-interface) thread runs no posted work: no signal
  // handler waits for it.
  for (int i = 0; i < 600 && output_->HasState(IRecOutput::kStateActive); ++i) std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(output_->HasState(IRecOutput::kStateActive));
  EXPECT_TRUE(recall.seen.size() < 8u);
  ASSERT_TRUE(PumpUntil([&] { return IndexOf(NamesOf(recall.seen), "OnDeactivate") >= 0 &&
                                     IndexOf(NamesOf(recall.seen), "OnStop") >= 0 &&
                                     IndexOf(NamesOf(recall.seen), "OnFileFinished") >= 0 &&
                                     !output_->HasState(IRecOutput::kStateActive); }));
  EXPECT_FALSE(output_->HasState(IRecOutput::kStateStopping));
  EXPECT_FALSE(output_->HasError());
  EXPECT_EQ(output_->GetLastError(), "");
  EXPECT_GT(output_->GetTotalBytes(), 0u);

  const std::vector<std::string> names = NamesOf(recall.seen);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
            (std::vector<std::string>{"OnStarting", "OnStart", "OnPause", "OnUnpause", "OnStopping"}));
  EXPECT_EQ(names.size(), 8u);
  // libobs raises "stop" and "deactivate" from different threads, in either order.
  EXPECT_GT(IndexOf(names, "OnStop"), IndexOf(names, "OnStopping"));
  EXPECT_GT(IndexOf(names, "OnDeactivate"), IndexOf(names, "OnStopping"));
  EXPECT_GT(IndexOf(names, "OnFileFinished"), IndexOf(names, "OnStopping"));
  for (const auto& s : recall.seen) {
    EXPECT_TRUE(s.onUiThread) << s.name;
    if (s.name == "OnFileFinished") {
      EXPECT_EQ(s.file, path);
    }
    if (s.name == "OnStart") {
      EXPECT_FALSE(s.starting || s.stopping);
    }
    if (s.name == "OnStopping") {
      EXPECT_TRUE(s.stopping);
    }
    if (s.name == "OnStop") {
      EXPECT_FALSE(s.starting || s.stopping);
    }
    // libobs calls the output active a moment longer; the handlers set going here must not.
    if (s.name == "OnDeactivate") {
      EXPECT_FALSE(s.active);
    }
  }

  const MediaCheck media = CheckMedia(path);
  ASSERT_TRUE(media.opened);
  EXPECT_EQ(media.decodeErrors, 0);
  EXPECT_EQ(media.width, kCanvasWidth);
  EXPECT_EQ(media.height, kCanvasHeight);
  EXPECT_GT(media.duration, 2.4);
  EXPECT_LT(media.duration, 5.0);
  EXPECT_GT(media.videoFrames, 30);
  // What the task composes is what is recorded: the first monitor, and the overlay on its
  // top-left quarter.
  EXPECT_TRUE(NearColor(Rgb(CheckMedia(path, kCanvasWidth * 7 / 8, kCanvasHeight * 7 / 8)), kFirstMonitorColor, 40));
  const std::uint32_t overlay = Rgb(CheckMedia(path, kCanvasWidth / 8, kCanvasHeight / 8));
  EXPECT_FALSE(NearColor(overlay, kFirstMonitorColor, 40));
  if (task_->GetSourcesByType(RecSrcColor).empty()) {
    EXPECT_TRUE(NearColor(overlay, kSecondMonitorColor, 40));
  }

  EXPECT_FALSE(output_->Stop(false));  // no longer recording
  EXPECT_EQ(boxes_.Boxes().back().caption, "提示");
}

TEST_F(Recording, SegmentsEachReportedThenTheLastFile) {
  RecallLog recall;
  output_->recall = &recall;
  RecOutputConfig c = FileConfig(folder_.File("whole.mp4"));
  c.segmentDuration = 1000;
  c.segmentFolder = folder_.Path();
  c.segmentFileName = "part";
  c.extension = "mp4";
  ASSERT_TRUE(output_->SetConfig(c));
  ASSERT_TRUE(output_->Start());
  ASSERT_TRUE(recall.WaitFor("OnSegmentFinished", 2));
  ASSERT_TRUE(output_->Stop(false));
  ASSERT_TRUE(recall.WaitFor("OnDeactivate"));
  ASSERT_TRUE(recall.WaitFor("OnFileFinished"));

  std::vector<std::string> files;
  for (const RecallEvent& e : recall.Events())
    if (e.name == "OnSegmentFinished" || e.name == "OnFileFinished") files.push_back(e.file);
  ASSERT_GE(files.size(), 3u);
  EXPECT_EQ(recall.Count("OnFileFinished"), 1);
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(std::filesystem::path(files[i]).parent_path(), folder_.Path()) << files[i];
    EXPECT_EQ(std::filesystem::path(files[i]).extension(), ".mp4");
    for (size_t j = 0; j < i; ++j) EXPECT_NE(files[i], files[j]);
    const MediaCheck media = CheckMedia(files[i]);
    EXPECT_TRUE(media.opened) << files[i];
    EXPECT_GT(media.videoFrames, 0) << files[i];
  }
  // The finished segments come before the last file.
  const std::vector<std::string> names = recall.Names();
  int lastSegment = -1, fileFinished = -1;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    if (names[i] == "OnSegmentFinished") lastSegment = i;
    if (names[i] == "OnFileFinished") fileFinished = i;
  }
  EXPECT_LT(lastSegment, fileFinished);
  for (const RecallEvent& e : recall.Events())
    if (e.name == "OnSegmentFinished") {
      EXPECT_LT(CheckMedia(e.file).duration, 1.6) << e.file;
    }
}

TEST_F(Recording, DurationLimitEndsTheRecordingByItself) {
  RecallLog recall;
  output_->recall = &recall;
  RecOutputConfig c = FileConfig(folder_.File("limited.mp4"));
  c.limitDuration = 1500;
  ASSERT_TRUE(output_->SetConfig(c));
  // This start only goes to another file, in the format of its name.
  const std::string other = folder_.File("other.mkv");
  ASSERT_TRUE(output_->StartWithPath(other));
  ASSERT_TRUE(recall.WaitFor("OnDeactivate"));
  EXPECT_TRUE(recall.WaitFor("OnStop"));
  ASSERT_TRUE(recall.WaitFor("OnFileFinished"));
  for (const RecallEvent& e : recall.Events()) {
    if (e.name == "OnFileFinished") {
      EXPECT_EQ(e.file, other);
    }
  }
  EXPECT_EQ(output_->GetConfig().path, c.path);
  EXPECT_FALSE(std::filesystem::exists(c.path));
  const MediaCheck media = CheckMedia(other);
  ASSERT_TRUE(media.opened);
  EXPECT_EQ(media.format.rfind("matroska", 0), 0u) << media.format;
  EXPECT_GT(media.duration, 1.2);
  EXPECT_LT(media.duration, 2.0);
}

// The controller asks for a stop when it sees the time is up, while the output ends by the same
// limit on its own thread. A stop that found the output still active goes on into libobs, which
// raises "stopping" after the output's "stop" for as long as it still calls the output active.
// The output must still end up neither active nor stopping, or no later start would be taken.
TEST_F(Recording, AStopAskedAsTheLimitEndsTheRecordingLeavesNoStopUnderWay) {
  RecallLog recall;
  output_->recall = &recall;
  RecOutputConfig c = FileConfig(folder_.File("limited.mp4"));
  c.limitDuration = 1000;
  ASSERT_TRUE(output_->SetConfig(c));
  DeactivationHold hold(output_);
  ASSERT_TRUE(output_->Start());
  ASSERT_TRUE(recall.WaitFor("OnStop"));
  ASSERT_TRUE(hold.WaitUntilHeld());
  ASSERT_TRUE(hold.HeldWhileActive());
  // The output's own Stop would check its state first; this is the stop whose check came just
  // before the deactivation.
  obs_output_stop(ObsOutputRef(obs_get_output_by_name(output_->GetName().c_str())).get());
  hold.Release();
  ASSERT_TRUE(recall.WaitFor("OnDeactivate"));
  ASSERT_EQ(recall.Count("OnStopping"), 1) << "no late stop was raised: this shows nothing";
  EXPECT_FALSE(output_->HasState(IRecOutput::kStateActive));
  EXPECT_FALSE(output_->HasState(IRecOutput::kStateStopping));
  EXPECT_TRUE(CheckMedia(c.path).opened);
}

// Runs `during` inside an output's "stopping" signal: libobs raises it after its stop checked the
// output's state and before it clears its "stopping" event.
class StoppingHook {
 public:
  StoppingHook(obs_output_t* output, std::function<void()> during)
      : handler_(obs_output_get_signal_handler(output)), during_(std::move(during)) {
    signal_handler_connect(handler_, "stopping", OnStopping, this);
  }
  ~StoppingHook() { signal_handler_disconnect(handler_, "stopping", OnStopping, this); }
  StoppingHook(const StoppingHook&) = delete;
  StoppingHook& operator=(const StoppingHook&) = delete;

 private:
  static void OnStopping(void* param, calldata_t*) { static_cast<StoppingHook*>(param)->during_(); }
  signal_handler_t* handler_;
  std::function<void()> during_;
};

// libobs's thread that ends a capture calls the output inactive, and sets the "stopping" event the
// next moment.
void WaitUntilTheEndIsThrough(obs_output_t* output) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (obs_output_active(output) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(50ms);
}

// The same stop as above, later still: the output's own end went all the way through between the
// stop's check and its clearing of libobs's "stopping" event, which libobs's destroy waits on. The
// output must still let itself be destroyed (and the next start of the program go on).
TEST_F(Recording, AStopWhoseCheckCameBeforeTheRecordingEndedByItselfStillLetsTheOutputGo) {
  RecallLog recall;
  output_->recall = &recall;
  RecOutputConfig c = FileConfig(folder_.File("limited.mp4"));
  c.limitDuration = 1000;
  ASSERT_TRUE(output_->SetConfig(c));
  {
    DeactivationHold hold(output_);  // holds a reference of its own until the block ends
    ASSERT_TRUE(output_->Start());
    ASSERT_TRUE(hold.WaitUntilHeld());
    ASSERT_TRUE(hold.HeldWhileActive());
    ObsOutputRef out(obs_get_output_by_name(output_->GetName().c_str()));
    StoppingHook hook(out.get(), [&] {
      hold.Release();
      WaitUntilTheEndIsThrough(out.get());
    });
    obs_output_stop(out.get());
    ASSERT_FALSE(obs_output_active(out.get()));
  }
  ASSERT_TRUE(recall.WaitFor("OnDeactivate"));
  EXPECT_TRUE(CheckMedia(c.path).opened);
  // libobs's destroy waits for the event without a limit: a hang fails the run here, not at its end.
  auto destroyed = std::async(std::launch::async, [this] { CObsEngine::GetInstance()->DestroyOutput(&output_); });
  if (destroyed.wait_for(30s) != std::future_status::ready) {
    ADD_FAILURE() << "the output's destroy never returned";
    std::fflush(nullptr);
    std::_Exit(1);
  }
}

TEST_F(Recording, SizeSegmentsAndTheSizeLimitEndTheRecordingByThemselves) {
  RecallLog recall;
  output_->recall = &recall;
  // Uncompressed sound (about 190 KB a second) fills a MiB in seconds, whatever is on screen.
  RecOutputConfig c = FileConfig(folder_.File("sound.wav"));
  c.needVideo = false;
  c.segmentFolder = folder_.Path();
  c.segmentFileName = "sized";
  c.extension = "wav";
  c.segmentFileSize = 1;
  c.limitFileSize = 2;
  ASSERT_TRUE(output_->SetConfig(c));
  ASSERT_TRUE(output_->Start());
  ASSERT_TRUE(recall.WaitFor("OnDeactivate"));
  ASSERT_TRUE(recall.WaitFor("OnFileFinished"));
  EXPECT_EQ(recall.Count("OnSegmentFinished"), 1);
  constexpr std::uintmax_t kMiB = 1024 * 1024, kSlack = 64 * 1024;
  std::uintmax_t total = 0;
  for (const RecallEvent& e : recall.Events()) {
    if (e.name != "OnSegmentFinished" && e.name != "OnFileFinished") continue;
    const std::uintmax_t size = std::filesystem::file_size(e.file);
    total += size;
    EXPECT_LE(size, kMiB + kSlack) << e.file;
    EXPECT_GT(CheckMedia(e.file).audioSeconds, 1.0) << e.file;
  }
  EXPECT_GE(total, 2 * kMiB - kSlack);
  EXPECT_LE(total, 2 * kMiB + kSlack);
}

TEST_F(Recording, StartRefusalsAreShown) {
  // Not configured: refused, and the starting bit stays for the controller to see.
  EXPECT_FALSE(output_->Start());
  EXPECT_TRUE(output_->HasState(IRecOutput::kStateStarting));
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "未设置输出路径");
  EXPECT_EQ(boxes_.Boxes()[0].caption, "错误");

  EXPECT_FALSE(output_->StartWithPath(folder_.File("a.notaformat")));
  EXPECT_EQ(boxes_.Boxes().back().text, "输出文件名错误！");
  EXPECT_FALSE(output_->Stop(true));
  EXPECT_EQ(boxes_.Boxes().size(), 3u);

  // A file that cannot be made: libobs's error is shown.
  ASSERT_TRUE(output_->SetConfig(FileConfig("/nonexistent-folder/a.mp4")));
  output_->RemoveState(IRecOutput::kStateStarting);
  EXPECT_FALSE(output_->Start());
  EXPECT_TRUE(output_->HasState(IRecOutput::kStateStarting));
  ASSERT_EQ(boxes_.Boxes().size(), 4u);
  EXPECT_EQ(boxes_.Boxes().back().caption, "错误");
  EXPECT_FALSE(boxes_.Boxes().back().text.empty());
}

TEST_F(Recording, StopCodeAndErrorAreKept) {
  ObsOutputRef out(obs_get_output_by_name(output_->GetName().c_str()));
  signal_handler_t* handler = obs_output_get_signal_handler(out.get());
  auto signalStop = [&](long long code, const char* error) {
    calldata_t data;
    calldata_init(&data);
    calldata_set_int(&data, "code", code);
    if (error) calldata_set_string(&data, "last_error", error);
    signal_handler_signal(handler, "stop", &data);
    calldata_free(&data);
  };
  output_->AddState(IRecOutput::kStateStarting | IRecOutput::kStateStopping);
  signal_handler_signal(handler, "stop", nullptr);
  EXPECT_FALSE(output_->HasState(IRecOutput::kStateStarting));
  EXPECT_FALSE(output_->HasState(IRecOutput::kStateStopping));
  EXPECT_FALSE(output_->HasError());

  signalStop(CObsffmpegRecOutput::kStopNoSpace, "write failed");
  EXPECT_TRUE(output_->HasError());
  EXPECT_EQ(output_->GetLastError(), "磁盘空间不足!");
  signalStop(-2, "encoder failed");
  EXPECT_TRUE(output_->HasError());
  EXPECT_EQ(output_->GetLastError(), "encoder failed");
  signalStop(0x100000000LL, nullptr);  // only the low 32 bits count
  EXPECT_FALSE(output_->HasError());
  EXPECT_EQ(output_->GetLastError(), "");
  EXPECT_NE(dynamic_cast<CObsffmpegRecOutput*>(output_), nullptr);  // what the factory makes for type 0
  EXPECT_EQ(output_->Type(), 0);
  EXPECT_EQ(output_->GetName().rfind("ffmpeg_output", 0), 0u);
}

}  // namespace
