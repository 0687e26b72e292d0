// A crash of the real program, reported by its next start once the main window shows, while the
// program runs on.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/foundation/http/server/LocalHttpServer.h"

namespace {

using namespace program_test;
using namespace std::chrono_literals;

std::string CrashPosts() { return LocalHttpServer::Get().Collected("program-crash"); }

// Each note of the collection has one "method".
std::size_t PostCount(const std::string& posts) {
  std::size_t count = 0;
  for (std::size_t at = posts.find("\"method\""); at != std::string::npos; at = posts.find("\"method\"", at + 1)) ++count;
  return count;
}

std::size_t PendingReports(const Folders& folders) {
  std::size_t count = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folders.DataFolder() / "dump", error))
    count += entry.path().extension() == ".crash" ? 1 : 0;
  return count;
}

TEST_F(ProgramTest, AfterASegmentationFaultTheNextStartPostsTheReportOnceItsMainWindowShows) {
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  fs::create_directories(folders.DataFolder());
  std::ofstream(folders.DataFolder() / "service.ini")
      << "[service]\nlog_server=" << LocalHttpServer::Get().HttpUrl("/collect/program-crash")
      << "\ncrash_report_enabled=1\n";
  folders.WriteSettings(kCloseLeaves);

  const pid_t crashing = StartTracked(folders);
  ASSERT_GT(crashing, 0);
  ASSERT_NE(WaitForWindow(kTitle, kClass, kStartTimeoutMs), nullptr);
  ASSERT_EQ(kill(crashing, SIGSEGV), 0);
  int status = 0;
  ASSERT_EQ(waitpid(crashing, &status, 0), crashing);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  ASSERT_EQ(PendingReports(folders), 1u);
  EXPECT_EQ(PostCount(CrashPosts()), 0u);

  const pid_t next = StartTracked(folders);
  ASSERT_GT(next, 0);
  bool windowSeen = false;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (PostCount(CrashPosts()) == 0) {
    windowSeen = windowSeen || FindWindowW(kClass, kTitle) != nullptr;
    ASSERT_LT(std::chrono::steady_clock::now(), limit) << "no report arrived";
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(windowSeen || FindWindowW(kClass, kTitle) != nullptr);
  EXPECT_TRUE(windowSeen) << "the report went out before the main window showed";
  const std::string posts = CrashPosts();
  ASSERT_EQ(PostCount(posts), 1u);
  EXPECT_NE(posts.find("\"path\": \"/collect/program-crash/DoLoadLog.php\""), std::string::npos) << posts;
  EXPECT_NE(posts.find("\"exception\": \"crash-"), std::string::npos) << posts;
  EXPECT_NE(posts.find("ExceptionCode:0x0000000b,"), std::string::npos) << posts;

  // The server's answer shows in a box and the program runs on under it.
  HWND reply = nullptr;
  const auto boxLimit = std::chrono::steady_clock::now() + 30s;
  while (!(reply = FindWindowW(nullptr, L"提示")) && std::chrono::steady_clock::now() < boxLimit)
    std::this_thread::sleep_for(20ms);
  EXPECT_NE(reply, nullptr);
  EXPECT_EQ(waitpid(next, &status, WNOHANG), 0) << "the program ended";
  EXPECT_NE(FindWindowW(kClass, kTitle), nullptr);
}

}  // namespace
