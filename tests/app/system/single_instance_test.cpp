#include "app/system/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/win32/process/named_mutex.h"
#include "platform/win32/shell/last_error.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace {

// The answer of a fresh process (a fork holds none of this process's handles) asking for the
// name: 1 when it was held already, 0 when not, 2 when no handle came back.
int HeldInAnotherProcess(const wchar_t* name) {
  const pid_t child = fork();
  if (child == 0) {
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name);
    _exit(!mutex ? 2 : GetLastError() == ERROR_ALREADY_EXISTS ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RuntimeFolder {
 public:
  RuntimeFolder() : old_(std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "") {
    setenv("XDG_RUNTIME_DIR", home_.Root().c_str(), 1);
  }
  ~RuntimeFolder() {
    if (old_.empty()) unsetenv("XDG_RUNTIME_DIR");
    else setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
  }

 private:
  ScratchHome home_;
  std::string old_;
};

}  // namespace

TEST(NamedMutex, HeldWhileAHandleIsOpenAcrossProcesses) {
  RuntimeFolder runtime;
  EXPECT_EQ(HeldInAnotherProcess(L"test-mutex"), 0);
  HANDLE first = CreateMutexW(nullptr, FALSE, L"test-mutex");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(HeldInAnotherProcess(L"test-mutex"), 1);
  EXPECT_EQ(HeldInAnotherProcess(L"other-mutex"), 0);
  CloseHandle(first);
  EXPECT_EQ(HeldInAnotherProcess(L"test-mutex"), 0);
  EXPECT_EQ(CreateMutexW(nullptr, FALSE, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

TEST(SingleInstance, FirstInstanceRunsAndLaterOnesStep) {
  RuntimeFolder runtime;
  EXPECT_FALSE(ActivateRunningInstance());
  EXPECT_EQ(HeldInAnotherProcess(L"VelmarisKorbLy.exe"), 1);
  // No main window exists here: the answer is the same without one.
  EXPECT_TRUE(ActivateRunningInstance());
}

TEST(SingleInstance, AnotherRuntimeFolderStillFindsTheRunningInstance) {
  RuntimeFolder restoresTheRuntimeFolder;
  ScratchHome home;  // one data folder for both
  const auto runtimeAt = [&](const char* name) {
    std::filesystem::create_directories(home.Root() / name);
    setenv("XDG_RUNTIME_DIR", (home.Root() / name).c_str(), 1);
  };
  runtimeAt("first-session");
  ASSERT_FALSE(ActivateRunningInstance());
  runtimeAt("second-session");
  const pid_t child = fork();
  if (child == 0) _exit(ActivateRunningInstance() ? 1 : 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}
