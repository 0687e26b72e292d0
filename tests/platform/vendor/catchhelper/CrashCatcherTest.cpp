// Child processes of this test register the catcher and crash in the ways a program does; each
// must die of its own signal and leave one report of it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/vendor/catchhelper/dump_catch.h"
#include "platform/vendor/catchhelper/report/crash_report.h"
#include "platform/win32/modules/library.h"
#include "tests/support/bound_child.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kCaseVariable[] = "VELMARIS_CRASH_CASE";
constexpr char kExpectedAddressFile[] = "expected-address";

struct IgnoringObserver : CDumpCatchObserverBase {
  int OnDumpCaught(EXCEPTION_POINTERS*, const char*) override { return 0; }
};

void NoteExpectedAddress(std::uintptr_t address) {
  std::ofstream(fs::path(getenv("XDG_DATA_HOME")) / kExpectedAddressFile) << address;
}

// The empty statements hide the values from the optimiser, which would drop the faulting
// instruction as undefined behaviour.
void WriteThroughNull() {
  int* target = nullptr;
  asm volatile("" : "+r"(target));
  NoteExpectedAddress(0);
  *target = 1;
  asm volatile("" ::: "memory");
}

void DivideByZero() {
  int dividend = 7;
  int zero = 0;
  asm volatile("" : "+r"(dividend), "+r"(zero));
  int quotient = dividend / zero;
  asm volatile("" ::"r"(quotient));
}

void ReadPastTruncatedMapping() {
  const std::string file = std::string(getenv("XDG_DATA_HOME")) + "/mapped";
  const int fd = open(file.c_str(), O_RDWR | O_CREAT, 0600);
  const long page = sysconf(_SC_PAGESIZE);
  if (fd < 0 || ftruncate(fd, 2 * page) != 0) return;
  auto* data = static_cast<volatile char*>(mmap(nullptr, 2 * page, PROT_READ, MAP_SHARED, fd, 0));
  if (data == MAP_FAILED || ftruncate(fd, 0) != 0) return;
  NoteExpectedAddress(reinterpret_cast<std::uintptr_t>(data + page));
  (void)data[page];
}

void CrashWhileOthersAllocate() {
  static std::atomic<bool> stop{false};
  for (int i = 0; i < 4; ++i) {
    std::thread([] {
      while (!stop) {
        std::vector<char>* block = new std::vector<char>(static_cast<std::size_t>(rand() % 4096 + 1));
        delete block;
      }
    }).detach();
  }
  std::this_thread::sleep_for(50ms);  // the allocators are under way
  WriteThroughNull();
}

void RunCase(const std::string& name) {
  if (name == "null-ui") WriteThroughNull();
  if (name == "null-worker") std::thread(WriteThroughNull).join();
  if (name == "abort") abort();
  if (name == "divide") DivideByZero();
  if (name == "illegal") __builtin_trap();
  if (name == "truncated") ReadPastTruncatedMapping();
  if (name == "allocating") CrashWhileOthersAllocate();
}

// In a child started by a test: register the catcher as the program does, then crash.
int RunChildIfAsked() {
  const char* name = getenv(kCaseVariable);
  if (!name) return 0;
  HMODULE module = LoadLibraryW(kDumpCatchModuleName);
  auto exported = module ? reinterpret_cast<GetDumpCatchMgrExportFn>(GetProcAddress(module, kDumpCatchExportName)) : nullptr;
  if (!exported) _exit(2);
  static IgnoringObserver observer;
  exported()->GetDumpCatchMgr()->RegisterObserver(&observer);
  RunCase(name);
  _exit(3);  // it did not crash
}
const int kChildRan = RunChildIfAsked();

struct CrashCase {
  const char* name;
  int signal;
  bool faultAddressKnown;
};

class CrashCatcher : public ::testing::TestWithParam<CrashCase> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmaris-crash-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataHome_ = pattern;
  }
  void TearDown() override { fs::remove_all(dataHome_); }

  // The child's wait status; fails the test when it has not ended within the limit.
  int RunChild(const std::string& crashCase) {
    std::vector<std::string> env = {std::string(kCaseVariable) + "=" + crashCase, "XDG_DATA_HOME=" + dataHome_.string(),
                                    "HOME=" + dataHome_.string()};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    char* argv[] = {self.data(), nullptr};
    const pid_t pid = SpawnBoundChild(argv, envp.data());
    EXPECT_GT(pid, 0);
    int status = 0;
    const auto limit = std::chrono::steady_clock::now() + 60s;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > limit) {
        ADD_FAILURE() << crashCase << ": the crashing child hangs";
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(10ms);
    }
    return status;
  }

  std::vector<fs::path> Reports() const {
    std::vector<fs::path> reports;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dataHome_ / "VelmarisKorbLy" / "dump", error)) reports.push_back(entry.path());
    return reports;
  }

  fs::path dataHome_;
};

TEST_P(CrashCatcher, TheChildDiesOfItsSignalLeavingOneReportOfIt) {
  const CrashCase& crash = GetParam();
  const int status = RunChild(crash.name);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), crash.signal);

  const fs::path folder = dataHome_ / "VelmarisKorbLy" / "dump";
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  const std::vector<fs::path> reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  const std::string name = reports[0].filename().string();
  EXPECT_EQ(name.rfind(kReportNamePrefix, 0), 0u) << name;
  EXPECT_NE(name.find(kPendingReportSuffix), std::string::npos) << name;
  EXPECT_EQ(fs::status(reports[0]).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  const auto report = ReadCrashReport(reports[0]);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->signal, crash.signal);
  EXPECT_NE(report->instruction, 0u);
  EXPECT_NE(report->stack, 0u);
  EXPECT_GT(report->thread, 0);
  if (crash.faultAddressKnown) {
    std::uintptr_t expected = 1;
    std::ifstream(dataHome_ / kExpectedAddressFile) >> expected;
    EXPECT_EQ(report->faultAddress, expected);
  }
  const std::string program = fs::read_symlink("/proc/self/exe").filename().string();
  bool namesProgram = false;
  for (const std::string& frame : FrameModuleOffsets(*report)) namesProgram = namesProgram || frame.rfind(program + "+0x", 0) == 0;
  EXPECT_TRUE(namesProgram) << "no frame in " << program;
}

INSTANTIATE_TEST_SUITE_P(
    Crashes, CrashCatcher,
    ::testing::Values(CrashCase{"null-ui", SIGSEGV, true}, CrashCase{"null-worker", SIGSEGV, true},
                      CrashCase{"abort", SIGABRT, false}, CrashCase{"divide", SIGFPE, false},
                      CrashCase{"illegal", SIGILL, false}, CrashCase{"truncated", SIGBUS, true},
                      CrashCase{"allocating", SIGSEGV, true}),
    [](const ::testing::TestParamInfo<CrashCase>& info) {
      std::string name = info.param.name;
      for (char& c : name) c = c == '-' ? '_' : c;
      return name;
    });

}  // namespace
