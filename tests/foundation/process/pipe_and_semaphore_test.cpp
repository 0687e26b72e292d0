#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "foundation/process/CDebugStr.h"
#include "foundation/process/CPipeServer.h"
#include "foundation/process/semaphore_retry.h"
#include "platform/win32/process/named_pipe.h"
#include "platform/win32/process/semaphore.h"
#include "platform/win32/shell/files.h"
#include "platform/win32/shell/last_error.h"
#include "tests/platform/win32/shell/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A private runtime folder for the pipe sockets of one test.
class RuntimeDir : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.path();
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    old_ = old ? old : "";
    ::setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (old_.empty()) ::unsetenv("XDG_RUNTIME_DIR");
    else ::setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
  }
  TempFolder folder_;
  fs::path dir_;
  std::string old_;
};

}  // namespace

TEST_F(RuntimeDir, PipeCarriesBytesBothWays) {
  CPipeServer server;
  ASSERT_NE(server.GetHandle(), INVALID_HANDLE_VALUE);
  std::thread client([] {
    HANDLE pipe = CreateFileW(CPipeServer::kPipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(pipe, "progress 30\n", 12, &n, nullptr));
    char reply[16] = {};
    ASSERT_TRUE(ReadFile(pipe, reply, 3, &n, nullptr));
    EXPECT_EQ(std::string(reply, n), "bye");
    CloseHandle(pipe);
  });
  ASSERT_TRUE(ConnectNamedPipe(server.GetHandle(), nullptr));
  char buffer[64] = {};
  DWORD got = 0, total = 0;
  while (total < 12 && ReadFile(server.GetHandle(), buffer + total, sizeof(buffer) - total, &got, nullptr)) total += got;
  EXPECT_EQ(std::string(buffer, total), "progress 30\n");
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(server.GetHandle(), "bye", 3, &written, nullptr));
  client.join();
  // The client left: reads report a broken pipe, not an endless stream of empty reads.
  EXPECT_FALSE(ReadFile(server.GetHandle(), buffer, sizeof(buffer), &got, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
}

TEST_F(RuntimeDir, SecondServerWithTheSameNameIsRefused) {
  {
    CPipeServer first;
    ASSERT_NE(first.GetHandle(), INVALID_HANDLE_VALUE);
    CPipeServer second;
    EXPECT_EQ(second.GetHandle(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // The refused server must not have disturbed the first one's socket.
    HANDLE client = CreateFileW(CPipeServer::kPipeName, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(client, INVALID_HANDLE_VALUE);
    CloseHandle(client);
  }
  // Once the first server is gone the name is free again.
  CPipeServer third;
  EXPECT_NE(third.GetHandle(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(fs::status(dir_ / "VelmarisKorbLy").permissions() & fs::perms::others_all, fs::perms::none);
}

TEST_F(RuntimeDir, NameOfADeadServerIsTakenOver) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    CPipeServer doomed;
    ::_exit(doomed.GetHandle() == INVALID_HANDLE_VALUE ? 1 : 0);  // dies without cleaning up
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  CPipeServer server;
  EXPECT_NE(server.GetHandle(), INVALID_HANDLE_VALUE);
}

TEST(SemaphoreRetry, WaitsUntilAnotherThreadTakesACount) {
  HANDLE semaphore = CreateSemaphoreW(nullptr, 1, 1, nullptr);
  ASSERT_NE(semaphore, nullptr);
  std::atomic<bool> taken = false;
  std::thread taker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    taken = true;
    EXPECT_EQ(WaitForSingleObject(semaphore, INFINITE), WAIT_OBJECT_0);
  });
  LONG previous = -1;
  EXPECT_TRUE(ReleaseSemaphoreRetry(semaphore, 1, &previous));
  EXPECT_TRUE(taken);
  EXPECT_EQ(previous, 0);
  taker.join();
  EXPECT_FALSE(ReleaseSemaphoreRetry(nullptr, 1, nullptr));
  EXPECT_FALSE(ReleaseSemaphoreRetry(semaphore, 0, nullptr));
  CloseHandle(semaphore);
}

TEST(DebugStr, IsInert) {
  CDebugStr off(false);
  EXPECT_FALSE(off.IsOn());
  EXPECT_TRUE(off.Open() && off.Write() && off.Close());
  off.Enable();
  EXPECT_TRUE(off.IsOn());
  EXPECT_TRUE(CDebugStr().IsOn());
}
