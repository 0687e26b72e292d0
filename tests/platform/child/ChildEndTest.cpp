// A child's end and status are read the same way by the program's process layer and by the
// advertisement module: whatever ended it, whoever else reaped it, and whatever the launcher did
// to SIGCHLD.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "platform/child/child_end.h"
#include "platform/child/child_spawn.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

pid_t StartShell(const std::string& script) {
  KeepChildStatuses();
  ChildSpawnAttributes attributes;
  std::string shell = "/bin/sh", option = "-c", text = script;
  char* argv[] = {shell.data(), option.data(), text.data(), nullptr};
  pid_t pid = 0;
  EXPECT_EQ(::posix_spawn(&pid, "/bin/sh", nullptr, attributes.get(), argv, environ), 0);
  return pid;
}

struct EndCase {
  const char* name;
  const char* script;
  bool reapedElsewhere;
  ChildExit::How how;
  int value;
};

class ChildEndCases : public ::testing::TestWithParam<EndCase> {};

TEST_P(ChildEndCases, AreReadOnceTheChildEnded) {
  const EndCase c = GetParam();
  ChildEnd child(StartShell(c.script));
  ASSERT_TRUE(child.EndsWithin(20s));
  if (c.reapedElsewhere) ASSERT_EQ(::waitpid(child.Pid(), nullptr, 0), child.Pid());
  const std::optional<ChildExit> exit = child.Reap(false);
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->how, c.how);
  EXPECT_EQ(exit->value, c.value);
  EXPECT_EQ(exit->Succeeded(), c.how == ChildExit::How::Exited && c.value == 0);
  // Read once, then kept: the process id may belong to another process by now.
  EXPECT_EQ(child.Reap(true)->how, c.how);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ChildEndCases,
    ::testing::Values(EndCase{"Succeeded", "exit 0", false, ChildExit::How::Exited, 0},
                      EndCase{"Failed", "exit 3", false, ChildExit::How::Exited, 3},
                      EndCase{"Killed", "kill -TERM $$", false, ChildExit::How::Signalled, SIGTERM},
                      EndCase{"ReapedElsewhere", "exit 3", true, ChildExit::How::Lost, 0}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST(ChildEnd, IsWaitedForWithoutTakingTheStatusAndTimesOutWhileTheChildRuns) {
  ChildEnd child(StartShell("exec sleep 30"));
  EXPECT_FALSE(child.EndsWithin(50ms));
  EXPECT_FALSE(child.Reap(false));
  ASSERT_EQ(::kill(child.Pid(), SIGKILL), 0);
  ASSERT_TRUE(child.EndsWithin(20s));
  ASSERT_TRUE(child.EndsWithin(0ms)) << "an ended child reads as ended at once";
  const std::optional<ChildExit> exit = child.Reap(false);
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->how, ChildExit::How::Signalled);
  EXPECT_EQ(exit->value, SIGKILL);
}

// A launcher can pass SIGCHLD on ignored: the kernel would then reap every child itself.
TEST(ChildEnd, ItsStatusIsReadThoughTheLauncherIgnoredSigchld) {
  ::signal(SIGCHLD, SIG_IGN);
  ChildEnd child(StartShell("exit 5"));
  ASSERT_TRUE(child.EndsWithin(20s));
  const std::optional<ChildExit> exit = child.Reap(true);
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->how, ChildExit::How::Exited);
  EXPECT_EQ(exit->value, 5);
}

}  // namespace
