// The program leaves whatever its servers do. With the sound server frozen (stopped by a signal)
// it still ends within seconds of a termination signal or of its close; with the X server gone
// (the end of a session) it ends as at a close rather than by a crash, and leaves no crash report
// for its next start. A recording in progress is finished, listed and playable either way. Each
// run has an X server and a sound server of its own, which the test freezes or ends.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <thread>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/private_servers.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/media_check.h"

namespace {

using namespace program_test;
using namespace std::chrono_literals;

// What "leaves within a few seconds" allows, on a loaded machine.
constexpr auto kLeaveLimit = 5s;
// Long enough for the sound's reads to be waiting on the frozen server.
constexpr auto kFrozenBeforeLeaving = 1s;
constexpr auto kRecordedBeforeTheEnd = 3s;

class ServersGoneTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    servers_.emplace(scratch_ / "servers");
    ASSERT_TRUE(servers_->Ready()) << "the private X and sound servers did not start";
    folders_.emplace(scratch_ / "home", scratch_ / "runtime");
    folders_->WriteSettings(kCloseLeaves);
  }

  void TearDown() override {
    ProgramTest::TearDown();
    servers_.reset();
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

  void ExpectListedAndPlayable(const fs::path& file, double atLeastSeconds) {
    EXPECT_TRUE(IsListed(*folders_, file)) << file;
    const MediaCheck media = CheckMedia(file.string());
    EXPECT_TRUE(media.opened) << file;
    EXPECT_GT(media.videoFrames, 0);
    EXPECT_EQ(media.decodeErrors, 0);
    EXPECT_GE(media.duration, atLeastSeconds);
  }

  std::optional<PrivateServers> servers_;
  std::optional<Folders> folders_;
};

enum class Leave { kSignal, kClose };

struct FrozenSoundCase {
  const char* name;
  bool recording;
  Leave leave;
};

void PrintTo(const FrozenSoundCase& c, std::ostream* out) { *out << c.name; }

class FrozenSoundTest : public ServersGoneTest, public ::testing::WithParamInterface<FrozenSoundCase> {};

TEST_P(FrozenSoundTest, TheProgramLeavesWithinSecondsAndKeepsTheRecording) {
  const FrozenSoundCase c = GetParam();
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  const pid_t pid = StartTracked(*folders_);
  ASSERT_GT(pid, 0);
  RECT rc{};
  ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);
  fs::path file;
  if (c.recording) {
    file = StartRecording(input, *folders_, rc);
    ASSERT_FALSE(file.empty());
    std::this_thread::sleep_for(1s);
  }

  servers_->FreezeSound();
  std::this_thread::sleep_for(kFrozenBeforeLeaving);
  std::chrono::steady_clock::time_point asked;
  if (c.leave == Leave::kSignal) {
    asked = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(pid, SIGTERM), 0);
  } else {
    const POINT close = CloseButton(rc);
    input.Click(close.x, close.y);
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

  const std::optional<int> status = EndedWithin(pid, kLeaveLimit);
  ASSERT_TRUE(status.has_value()) << "still running "
                                  << std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - asked)
                                         .count()
                                  << " ms after it was asked to leave";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(PendingCrashReports(), 0u);
  if (c.recording) ExpectListedAndPlayable(file, 1.0);
}

INSTANTIATE_TEST_SUITE_P(AtRestAndRecording, FrozenSoundTest,
                         ::testing::Values(FrozenSoundCase{"AtRestBySignal", false, Leave::kSignal},
                                           FrozenSoundCase{"AtRestByClose", false, Leave::kClose},
                                           FrozenSoundCase{"RecordingBySignal", true, Leave::kSignal},
                                           FrozenSoundCase{"RecordingByClose", true, Leave::kClose}),
                         [](const ::testing::TestParamInfo<FrozenSoundCase>& info) { return info.param.name; });

class XServerGoneTest : public ServersGoneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(XServerGoneTest, TheProgramLeavesAsAtACloseWithoutACrashReport) {
  const bool recording = GetParam();
  const pid_t pid = StartTracked(*folders_);
  ASSERT_GT(pid, 0);
  fs::path file;
  {
    // Xlib would end this process too at the server's end: its connections go first.
    XTestInput input;
    ASSERT_TRUE(input.IsReady());
    input.MovePointer(3800, 1000);
    RECT rc{};
    ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);
    if (recording) {
      file = StartRecording(input, *folders_, rc);
      ASSERT_FALSE(file.empty());
      std::this_thread::sleep_for(kRecordedBeforeTheEnd);
    }
  }

  servers_->EndXServer();

  const std::optional<int> status = EndedWithin(pid, 30s);
  ASSERT_TRUE(status.has_value()) << "the program did not end with its X server";
  EXPECT_EQ(*status, 0);
  // What the next start would offer to send.
  EXPECT_EQ(PendingCrashReports(), 0u);
  // The recording runs to the end of the session: no more than a moment of it is lost.
  if (recording) ExpectListedAndPlayable(file, std::chrono::duration<double>(kRecordedBeforeTheEnd).count() - 0.5);
}

INSTANTIATE_TEST_SUITE_P(AtRestAndRecording, XServerGoneTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Recording" : "AtRest";
                         });

}  // namespace
