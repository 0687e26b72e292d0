// Termination signals reach a program's event loop once; the second one ends the program at once.
// The program is a small watcher of its own, so the test process keeps its signals.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Polls the report until it holds `text`; false after a generous 30 s.
bool WaitForReport(const std::string& path, const std::string& text) {
  for (int i = 0; i < 3000; ++i) {
    if (ReadAll(path).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class TerminationSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignalsTest, FirstSignalReachesTheLoopAndTheSecondEndsTheProgramByIt) {
  const int signo = GetParam();
  const std::string report = (std::filesystem::temp_directory_path() /
                              ("velmaris-signals-" + std::to_string(getpid()) + "-" + std::to_string(signo)))
                                 .string();
  std::filesystem::remove(report);
  char* argv[] = {const_cast<char*>(SIGNAL_TARGET_PATH), const_cast<char*>(report.c_str()), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, SIGNAL_TARGET_PATH, nullptr, nullptr, argv, environ), 0);
  ASSERT_TRUE(WaitForReport(report, "ready\n"));

  ASSERT_EQ(kill(child, signo), 0);
  ASSERT_TRUE(WaitForReport(report, "first:" + std::to_string(signo) + "\n"));
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "the first signal must not end the program";

  ASSERT_EQ(kill(child, SIGINT), 0);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_EQ(ReadAll(report), "ready\nfirst:" + std::to_string(signo) + "\n");
  std::filesystem::remove(report);
}

INSTANTIATE_TEST_SUITE_P(EachSignal, TerminationSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

}  // namespace
