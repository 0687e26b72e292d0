#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/win32/process/job_object.h"
#include "platform/win32/process/process.h"

namespace {

// True while the process exists and has not ended (a zombie has ended).
bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidText, name, state;
  if (!(stat >> pidText >> name >> state)) return false;
  return state != "Z" && state != "X";
}

bool EndsWithin(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (Running(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Children of this process that ended and wait to be reaped.
// This process's children, running or dead and not yet reaped.
int Children() {
  int children = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pidText, name, state;
    pid_t parent = 0;
    // A name with spaces would shift the fields; none of our children has one.
    if (stat >> pidText >> name >> state >> parent && parent == ::getpid()) ++children;
  }
  return children;
}

HANDLE StartSleeper(DWORD* pid) {
  PROCESS_INFORMATION info{};
  EXPECT_TRUE(CreateProcessW(L"/bin/sleep", {L"600"}, FALSE, 0, nullptr, nullptr, &info));
  *pid = info.dwProcessId;
  return info.hProcess;
}

HANDLE KillOnCloseJob() {
  HANDLE job = CreateJobObjectW(nullptr, L"VelmarisKorbLyLoading");
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  EXPECT_TRUE(SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits)));
  return job;
}

}  // namespace

TEST(JobObject, ClosingTheJobEndsItsProcesses) {
  DWORD pid = 0;
  HANDLE process = StartSleeper(&pid);
  HANDLE job = KillOnCloseJob();
  ASSERT_TRUE(AssignProcessToJobObject(job, process));
  EXPECT_EQ(WaitForSingleObject(process, 100), WAIT_TIMEOUT);
  ASSERT_TRUE(CloseHandle(job));
  EXPECT_EQ(WaitForSingleObject(process, 20000), WAIT_OBJECT_0);
  CloseHandle(process);

  // Without kill-on-close the process outlives the job.
  HANDLE keeper = StartSleeper(&pid);
  HANDLE plain = CreateJobObjectW(nullptr, nullptr);
  ASSERT_TRUE(AssignProcessToJobObject(plain, keeper));
  CloseHandle(plain);
  EXPECT_EQ(WaitForSingleObject(keeper, 300), WAIT_TIMEOUT);
  EXPECT_TRUE(TerminateProcess(keeper, 1));
  EXPECT_EQ(WaitForSingleObject(keeper, 20000), WAIT_OBJECT_0);
  CloseHandle(keeper);
}

TEST(JobObject, ProcessesEndWhenTheOwnerDies) {
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t owner = ::fork();
  if (owner == 0) {
    DWORD pid = 0;
    HANDLE process = StartSleeper(&pid);
    HANDLE job = KillOnCloseJob();
    AssignProcessToJobObject(job, process);
    (void)!::write(report[1], &pid, sizeof(pid));
    ::kill(::getpid(), SIGKILL);  // no clean-up of any kind
  }
  ::close(report[1]);
  DWORD sleeper = 0;
  ASSERT_EQ(::read(report[0], &sleeper, sizeof(sleeper)), static_cast<ssize_t>(sizeof(sleeper)));
  ::close(report[0]);
  ::waitpid(owner, nullptr, 0);
  EXPECT_TRUE(EndsWithin(static_cast<pid_t>(sleeper), std::chrono::seconds(20)));
}

// The job of the loading splash lives as long as the program: the guard of a group that ended by
// itself must not stay behind as a dead child.
TEST(JobObject, TheGuardOfAGroupThatEndedIsReapedWhileTheJobLives) {
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessW(L"/bin/sleep", {L"0.2"}, FALSE, 0, nullptr, nullptr, &info));
  HANDLE job = KillOnCloseJob();
  ASSERT_TRUE(AssignProcessToJobObject(job, info.hProcess));
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 20000), WAIT_OBJECT_0);
  CloseHandle(info.hProcess);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The guard ends a moment after its group; looking for dead children only, the test could look
  // before it ended and pass, or just after and fail.
  while (Children() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(Children(), 0) << "a guard stayed behind, running or dead";
  CloseHandle(job);
}

TEST(JobObject, RefusesOtherLimitsAndBadHandles) {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = 0x8;  // an active-process limit
  EXPECT_FALSE(SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits)));
  EXPECT_FALSE(SetInformationJobObject(job, 2, &limits, sizeof(limits)));
  EXPECT_FALSE(AssignProcessToJobObject(job, nullptr));
  EXPECT_FALSE(AssignProcessToJobObject(nullptr, nullptr));
  CloseHandle(job);
}
