// Children's ends and exit statuses are read whatever the program inherited or did itself: a
// launcher can pass SIGCHLD on ignored through exec, and another part of the process can reap a
// child first. Before, the first kept every child "still active" for ever (an opener's failure was
// never told, and its watch woke the interface thread again and again), and so did the second.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include "platform/win32/process/process.h"

namespace {

TEST(ChildStatus, IsReadWithSigchldIgnoredByTheLauncher) {
  ::signal(SIGCHLD, SIG_IGN);
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessW(L"/bin/sh", {L"-c", L"exit 3"}, FALSE, 0, nullptr, nullptr, &info));
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 20000), WAIT_OBJECT_0);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, 3u);
  CloseHandle(info.hProcess);
}

TEST(ChildStatus, AChildReapedElsewhereReadsAsEndedWithItsStatusLost) {
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessW(L"/bin/sh", {L"-c", L"exit 3"}, FALSE, 0, nullptr, nullptr, &info));
  ASSERT_EQ(::waitpid(static_cast<pid_t>(info.dwProcessId), nullptr, 0), static_cast<pid_t>(info.dwProcessId));
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 20000), WAIT_OBJECT_0);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, 128u);
  CloseHandle(info.hProcess);
}

// The program ignores SIGPIPE so that a write to a connection or pipe whose other end went fails
// instead of ending it; a child must not inherit that.
TEST(ChildStatus, StartsWithTheDefaultBrokenPipeSignalThoughTheParentIgnoresIt) {
  struct sigaction ignore {}, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessW(L"/bin/sh",
                             {L"-c", L"m=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/self/status); exit $(( (0x$m >> 12) & 1 ))"},
                             FALSE, 0, nullptr, nullptr, &info));
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 20000), WAIT_OBJECT_0);
  DWORD code = 2;
  ASSERT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, 0u) << "the child started with SIGPIPE ignored";
  CloseHandle(info.hProcess);
  ::sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace
