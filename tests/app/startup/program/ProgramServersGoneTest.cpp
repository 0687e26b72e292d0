// The program leaves whatever its servers do. With the sound server frozen (stopped by a signal)
// it still ends within seconds of a termination signal, of its close or of the tray's "退出程序";
// with the X server gone (the end of a session) it ends as at a close rather than by a crash, and
// leaves no crash report for its next start; with the sound server killed and started again it
// records on. A recording in progress is finished, listed and playable either way, the whole
// screen up to the moment the server went; where a server freezes or ends, it runs on a busy
// two-core machine (the program shares both processors with busy loops). Each run has an X server and a sound server of its own, which
// the test freezes, kills or ends.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/private_servers.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XEmbedTrayHost.h"
#include "tests/support/XTestInput.h"
#include "tests/support/busy_cores.h"
#include "tests/support/media_check.h"

namespace {

using namespace program_test;
using namespace std::chrono_literals;

// What "leaves within a few seconds" allows, on a loaded machine; and on the two processors shared
// with the busy loops, where a recording's stop, its file's end and the teardown take 5–6 s with a
// sound server that answers.
constexpr auto kLeaveLimit = 5s;
constexpr auto kBusyLeaveLimit = 15s;
// Long enough for the sound's reads to be waiting on the frozen server.
constexpr auto kFrozenBeforeLeaving = 1s;
constexpr auto kRecordedBeforeTheEnd = 3s;
// A recording runs on a busy two-core machine: the program shares both processors with busy loops.
constexpr int kCores = 2;
constexpr int kLoopsPerCore = 3;
// What a recording may lose at its end when a server goes.
constexpr double kMostLostSeconds = 1.0;

class ServersGoneTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    servers_.emplace(scratch_ / "servers");
    ASSERT_TRUE(servers_->Ready()) << "the private X and sound servers did not start";
    folders_.emplace(scratch_ / "home", scratch_ / "runtime");
    folders_->WriteSettings(kCloseLeaves);
    // A session bus without a status-notifier watcher: the icon goes to the XEmbed tray of a test
    // that has one.
    folders_->environment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (scratch_ / "no-bus").string());
  }

  void TearDown() override {
    ProgramTest::TearDown();
    load_.reset();
    servers_.reset();
  }

  // The program, on the two processors of the busy loops when `busy`. The loops wait for the drawn
  // main window (`WaitForDrawnMainWindowThenLoad`): what is tried is a recording on a busy machine,
  // and a start at a quarter of two processors, beside the other tests of a run, outlasted the
  // wait for the window.
  pid_t StartProgram(bool busy) {
    if (!busy) return StartTracked(*folders_);
    load_.emplace(kCores, kLoopsPerCore);
    if (!load_->Ready()) {
      ADD_FAILURE() << "no two processors to load";
      return -1;
    }
    load_->Pause();
    BusyCores::Pinned pinned(*load_);
    return StartTracked(*folders_);
  }

  HWND WaitForDrawnMainWindowThenLoad(RECT& rc) {
    const HWND main = WaitForDrawnMainWindow(rc);
    if (load_) load_->Resume();
    return main;
  }

  // The exit status when the program ended within `limit`; nothing when it still runs (the
  // teardown kills it) or ended by a signal.
  std::optional<int> EndedWithin(pid_t pid, std::chrono::seconds limit) {
    int status = 0;
    if (!Eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit)) return std::nullopt;
    std::erase(started_, pid);
    if (WIFSIGNALED(status)) {
      ADD_FAILURE() << "the program ended by signal " << WTERMSIG(status);
      return std::nullopt;
    }
    return WEXITSTATUS(status);
  }

  std::size_t PendingCrashReports() const {
    std::size_t count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folders_->DataFolder() / "dump", error))
      count += entry.path().extension() == ".crash" ? 1 : 0;
    return count;
  }

  // The whole primary screen, from the start to at least `atLeastSeconds`.
  MediaCheck ExpectListedAndPlayable(const fs::path& file, double atLeastSeconds) {
    EXPECT_TRUE(IsListed(*folders_, file)) << file;
    const MediaCheck media = CheckMedia(file.string());
    EXPECT_TRUE(media.opened) << file;
    EXPECT_GT(media.videoFrames, 0);
    EXPECT_EQ(media.decodeErrors, 0);
    EXPECT_EQ(media.width, 1920);
    EXPECT_EQ(media.height, 1080);
    EXPECT_GE(media.duration, atLeastSeconds);
    return media;
  }

  std::optional<PrivateServers> servers_;
  std::optional<Folders> folders_;
  std::optional<BusyCores> load_;
};

double SecondsSince(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

enum class Leave { kSignal, kClose, kTray };

// Clear of the main window, which is centred on the desktop.
constexpr int kGoneTrayX = 100;
constexpr int kGoneTrayY = 1000;
constexpr char kTrayTip[] = "Velmaris";
// "退出程序", the menu's last row of six while recording.
constexpr int kTrayExitRow = 5;

struct FrozenSoundCase {
  const char* name;
  bool recording;
  Leave leave;
};

void PrintTo(const FrozenSoundCase& c, std::ostream* out) { *out << c.name; }

class FrozenSoundTest : public ServersGoneTest, public ::testing::WithParamInterface<FrozenSoundCase> {
 protected:
  // Opens the menu of the program's icon and clicks its "退出程序".
  void ChooseTheTraysExit(XTestInput& input, const XEmbedTrayHost& tray) {
    int slot = -1;
    ASSERT_TRUE(Eventually([&] {
      const std::vector<unsigned long> icons = tray.Icons();
      for (size_t i = 0; i < icons.size(); ++i)
        if (XEmbedTrayHost::Title(icons[i]) == kTrayTip) slot = static_cast<int>(i);
      return slot >= 0;
    }));
    const std::map<unsigned long, ShownWindow> before = ShownWindowsOfTheProgram();
    input.Click(tray.SlotCentreX(slot), tray.SlotCentreY(), XTestInput::kRight);
    RECT menu{};
    ASSERT_TRUE(Eventually([&] {
      std::map<unsigned long, ShownWindow> now = ShownWindowsOfTheProgram();
      for (const auto& [window, shown] : before) now.erase(window);
      if (now.size() != 1) return false;
      menu = now.begin()->second.rect;
      return true;
    }));
    input.Click(menu.left + 40, menu.top + kMenuFrame + kTrayExitRow * kMenuRowHeight + kMenuRowHeight / 2);
  }
};

TEST_P(FrozenSoundTest, TheProgramLeavesWithinSecondsAndKeepsTheRecording) {
  const FrozenSoundCase c = GetParam();
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  std::optional<XEmbedTrayHost> tray;
  if (c.leave == Leave::kTray) {
    tray.emplace(kGoneTrayX, kGoneTrayY);
    ASSERT_TRUE(tray->IsReady());
  }
  const pid_t pid = StartProgram(c.recording);
  ASSERT_GT(pid, 0);
  RECT rc{};
  ASSERT_NE(WaitForDrawnMainWindowThenLoad(rc), nullptr);
  fs::path file;
  std::chrono::steady_clock::time_point recorded;
  if (c.recording) {
    file = StartRecording(input, *folders_, rc);
    ASSERT_FALSE(file.empty());
    recorded = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(1s);
  }

  servers_->FreezeSound();
  std::this_thread::sleep_for(kFrozenBeforeLeaving);
  const double recordedSeconds = c.recording ? SecondsSince(recorded) : 0;
  std::chrono::steady_clock::time_point asked;
  if (c.leave == Leave::kSignal) {
    asked = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(pid, SIGTERM), 0);
  } else {
    if (c.leave == Leave::kClose) {
      const POINT close = CloseButton(rc);
      input.Click(close.x, close.y);
    } else {
      ASSERT_NO_FATAL_FAILURE(ChooseTheTraysExit(input, *tray));
    }
    asked = std::chrono::steady_clock::now();
    if (c.recording) {
      // The question comes first; the leave is asked with its OK.
      HWND box = nullptr;
      ASSERT_TRUE(Eventually([&] { return (box = FindBox()) != nullptr && IsWindowVisible(box); }));
      RECT boxRect{};
      ASSERT_TRUE(Eventually([&] { return GetWindowRect(box, &boxRect) != FALSE; }));
      const POINT ok = BoxOkButton(boxRect);
      input.Click(ok.x, ok.y);
      asked = std::chrono::steady_clock::now();
    }
  }

  const std::optional<int> status = EndedWithin(pid, c.recording ? kBusyLeaveLimit : kLeaveLimit);
  ASSERT_TRUE(status.has_value()) << "still running "
                                  << std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - asked)
                                         .count()
                                  << " ms after it was asked to leave";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(PendingCrashReports(), 0u);
  if (c.recording) ExpectListedAndPlayable(file, recordedSeconds - kMostLostSeconds);
}

INSTANTIATE_TEST_SUITE_P(AtRestAndRecording, FrozenSoundTest,
                         ::testing::Values(FrozenSoundCase{"AtRestBySignal", false, Leave::kSignal},
                                           FrozenSoundCase{"AtRestByClose", false, Leave::kClose},
                                           FrozenSoundCase{"RecordingBySignal", true, Leave::kSignal},
                                           FrozenSoundCase{"RecordingByClose", true, Leave::kClose},
                                           FrozenSoundCase{"RecordingByTheTray", true, Leave::kTray}),
                         [](const ::testing::TestParamInfo<FrozenSoundCase>& info) { return info.param.name; });

// The sound server killed while recording and started again a while later, as its supervisor
// would: the recording goes on through it, its picture whole and its sound silent while the server
// was gone, and ends, listed, when asked. Without busy loops: on two processors shared with them
// the program falls seconds behind the screen whatever its sound server does (libobs then hands
// its last picture over a hundred times at once), which would hide what the server's absence does.
using SoundServerRestartTest = ServersGoneTest;

TEST_F(SoundServerRestartTest, TheRecordingGoesOnThroughItWholeWithSilenceWhereTheServerWasGone) {
  // As long as a person waits for the sound to come back; longer than a sound capture's retry.
  constexpr auto kGone = 4s;
  // The longest the picture may stand still, on a machine that runs other tests beside.
  constexpr double kLongestHeldPicture = 1.0;
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  const pid_t pid = StartProgram(false);
  ASSERT_GT(pid, 0);
  RECT rc{};
  ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);
  const fs::path file = StartRecording(input, *folders_, rc);
  ASSERT_FALSE(file.empty());
  const auto recorded = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(1s);

  const double killedAt = SecondsSince(recorded);
  servers_->KillSound();
  std::this_thread::sleep_for(kGone);
  ASSERT_TRUE(servers_->RestartSound());
  const double restartedAt = SecondsSince(recorded);
  std::this_thread::sleep_for(2s);
  const double recordedSeconds = SecondsSince(recorded);
  ASSERT_EQ(kill(pid, SIGTERM), 0);

  const std::optional<int> status = EndedWithin(pid, kBusyLeaveLimit);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  const MediaCheck media = ExpectListedAndPlayable(file, recordedSeconds - kMostLostSeconds);
  // The sound runs along the whole picture, silence included.
  EXPECT_TRUE(media.hasAudio);
  EXPECT_GE(media.audioSeconds, media.duration - kMostLostSeconds);
  double longestHeld = 0, heldFrom = 0;
  for (size_t i = 1; i < media.videoTimes.size(); ++i) {
    if (media.videoTimes[i] - media.videoTimes[i - 1] <= longestHeld) continue;
    longestHeld = media.videoTimes[i] - media.videoTimes[i - 1];
    heldFrom = media.videoTimes[i - 1];
  }
  EXPECT_LT(longestHeld, kLongestHeldPicture) << "the picture at " << heldFrom << " s of " << media.duration
                                              << " s; the server was gone from " << killedAt << " s to "
                                              << restartedAt << " s after the recording was seen running";
}

class XServerGoneTest : public ServersGoneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(XServerGoneTest, TheProgramLeavesAsAtACloseWithoutACrashReport) {
  const bool recording = GetParam();
  const pid_t pid = StartProgram(recording);
  ASSERT_GT(pid, 0);
  fs::path file;
  std::chrono::steady_clock::time_point recorded;
  {
    // Xlib would end this process too at the server's end: its connections go first.
    XTestInput input;
    ASSERT_TRUE(input.IsReady());
    input.MovePointer(3800, 1000);
    RECT rc{};
    ASSERT_NE(WaitForDrawnMainWindowThenLoad(rc), nullptr);
    if (recording) {
      file = StartRecording(input, *folders_, rc);
      ASSERT_FALSE(file.empty());
      recorded = std::chrono::steady_clock::now();
      std::this_thread::sleep_for(kRecordedBeforeTheEnd);
    }
  }

  const double recordedSeconds = recording ? SecondsSince(recorded) : 0;
  servers_->EndXServer();

  const std::optional<int> status = EndedWithin(pid, 30s);
  ASSERT_TRUE(status.has_value()) << "the program did not end with its X server";
  EXPECT_EQ(*status, 0);
  // What the next start would offer to send.
  EXPECT_EQ(PendingCrashReports(), 0u);
  // The recording runs to the end of the session: no more than a moment of it is lost.
  if (recording) ExpectListedAndPlayable(file, recordedSeconds - kMostLostSeconds);
}

INSTANTIATE_TEST_SUITE_P(AtRestAndRecording, XServerGoneTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Recording" : "AtRest";
                         });

}  // namespace
