// The end of the desktop session, to the program started under a session manager of the test's:
// asked to save for a logout, the program does not call the logout off and leaves as at a confirmed
// close, the recording's file finished, listed and playable before the manager's "die", which does
// not cut that leave short.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/StandInSessionManager.h"
#include "tests/support/XTestInput.h"
#include "tests/support/media_check.h"

namespace {

using namespace program_test;
using namespace std::chrono_literals;

TEST_F(ProgramTest, ALogoutWhileRecordingEndsTheRecordingAndTheProgramAsAConfirmedCloseDoes) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  StandInSessionManager manager;
  ASSERT_FALSE(manager.Address().empty());
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  folders.WriteSettings(kCloseLeaves);
  folders.environment.push_back("SESSION_MANAGER=" + manager.Address());
  const pid_t pid = StartTracked(folders);
  ASSERT_GT(pid, 0);
  RECT rc{};
  ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);
  ASSERT_GE(manager.Registered(), 1) << "the program did not join the session";
  const fs::path file = StartRecording(input, folders, rc);
  ASSERT_FALSE(file.empty());
  std::this_thread::sleep_for(1s);

  const int clients = manager.Registered();
  manager.AskToSaveForLogout();
  ASSERT_TRUE(Eventually([&] { return manager.SavesDone() == clients; })) << "the save was not finished";
  EXPECT_EQ(manager.SavesRefused(), 0) << "the logout was called off";
  // The save ends the recording already: the die may come with the X server's end at its heels.
  EXPECT_TRUE(Eventually([&] { return IsListed(folders, file); })) << "the save left the recording running";
  manager.TellToDie();

  EXPECT_EQ(Ended(pid), 0);
  const MediaCheck media = CheckMedia(file.string());
  EXPECT_TRUE(media.opened) << file;
  EXPECT_GT(media.videoFrames, 0);
  EXPECT_EQ(media.decodeErrors, 0);
  EXPECT_GE(media.duration, 1.0);
}

}  // namespace
