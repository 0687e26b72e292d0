// One OpenProcess serves both uses of another process's handle: waiting for its end and reading
// what it runs; each handle does what it was opened for.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/win32/process/open_process.h"
#include "platform/win32/shell/last_error.h"
#include "platform/win32/windows/process_image.h"

namespace {

std::wstring ExecutableOf(HANDLE process) {
  wchar_t path[4096];
  const DWORD n = GetModuleFileNameExW(process, nullptr, path, 4096);
  return std::wstring(path, n);
}

TEST(OpenProcess, EachHandleDoesWhatItWasOpenedFor) {
  const DWORD self = GetCurrentProcessId();
  const std::wstring selfExe = std::filesystem::read_symlink("/proc/self/exe").wstring();

  HANDLE waitable = OpenProcess(SYNCHRONIZE, FALSE, self);
  ASSERT_NE(waitable, nullptr);
  EXPECT_EQ(WaitForSingleObject(waitable, 0), WAIT_TIMEOUT);  // we still run
  EXPECT_EQ(ProcessIdOfHandle(waitable), self);
  CloseHandle(waitable);

  HANDLE readable = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, self);
  ASSERT_NE(readable, nullptr);
  EXPECT_EQ(ExecutableOf(readable), selfExe);
  EXPECT_EQ(WaitForSingleObject(readable, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(readable);
}

TEST(OpenProcess, AnEndedProcessIsSeenToEnd) {
  const pid_t child = fork();
  if (child == 0) {
    pause();
    _exit(0);
  }
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, static_cast<DWORD>(child));
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_TIMEOUT);
  kill(child, SIGKILL);
  EXPECT_EQ(WaitForSingleObject(process, 5000), WAIT_OBJECT_0);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(ExecutableOf(process), L"");  // gone
  CloseHandle(process);
}

TEST(OpenProcess, RefusesWhatItCannotOpen) {
  const struct {
    DWORD access;
    DWORD pid;
  } cases[] = {{SYNCHRONIZE, 0}, {PROCESS_QUERY_INFORMATION, 0}, {0x0001 /* terminate */, GetCurrentProcessId()},
               {SYNCHRONIZE, 0x7FFFFFF0}, {PROCESS_QUERY_INFORMATION, 0x7FFFFFF0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.access << " " << c.pid);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(OpenProcess(c.access, FALSE, c.pid), nullptr);
    EXPECT_NE(GetLastError(), ERROR_SUCCESS);
  }
  EXPECT_EQ(ProcessIdOfHandle(nullptr), 0u);
}

}  // namespace
