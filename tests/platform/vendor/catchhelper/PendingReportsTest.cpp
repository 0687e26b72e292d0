// The catcher's delivery at a start, in this process, with an observer that takes no report (crash
// reports switched off): a readable report stays pending, and what is no report is set aside
// wherever it lies.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/vendor/catchhelper/dump_catch.h"
#include "platform/vendor/catchhelper/report/crash_report.h"
#include "platform/win32/modules/library.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kReportText[] = "signal 11\ncode 1\naddress 0x10\nip 0x400123\nframes 1\n0x400123\nmaps\n";
constexpr std::uintmax_t k200MiB = 200ull << 20;

struct ReportsOff : CDumpCatchObserverBase {
  int OnDumpCaught(EXCEPTION_POINTERS*, const char*) override {
    ++offered;
    return 0;
  }
  int offered = 0;
};

struct ReportsNoted : CDumpCatchObserverBase {
  int OnDumpCaught(EXCEPTION_POINTERS*, const char* name) override {
    offered.push_back(name);
    return 0;
  }
  std::vector<std::string> offered;
};

IBLLDumpCatchMgr* Manager() {
  HMODULE module = LoadLibraryW(kDumpCatchModuleName);
  if (!module) return nullptr;
  auto exported = reinterpret_cast<GetDumpCatchMgrExportFn>(GetProcAddress(module, kDumpCatchExportName));
  return exported ? exported()->GetDumpCatchMgr() : nullptr;
}

TEST(PendingReports, DamagedReportsBehindAReadableOneAreSetAsideAtTheFirstStart) {
  char pattern[] = "/tmp/velmaris-pending-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path home = pattern;
  setenv("XDG_DATA_HOME", pattern, 1);
  const fs::path folder = CrashReportFolder();
  fs::create_directories(folder);
  // Oldest first: the readable report is the newest, the damaged ones lie behind it.
  const fs::path empty = folder / "crash-1.crash";
  const fs::path huge = folder / "crash-2.crash";
  const fs::path readable = folder / "crash-3.crash";
  std::ofstream{empty};
  std::ofstream{huge};
  fs::resize_file(huge, k200MiB);  // sparse
  std::ofstream(readable) << kReportText;
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(empty, now - 3min);
  fs::last_write_time(huge, now - 2min);
  fs::last_write_time(readable, now - 1min);

  IBLLDumpCatchMgr* manager = Manager();
  ASSERT_NE(manager, nullptr);
  static ReportsOff observer;
  manager->RegisterObserver(&observer);
  manager->DeliverPendingReports();
  manager->WaitForDelivery();

  EXPECT_EQ(observer.offered, 1);
  EXPECT_TRUE(fs::exists(readable));
  for (const fs::path& damaged : {empty, huge}) {
    SCOPED_TRACE(damaged.filename().string());
    EXPECT_FALSE(fs::exists(damaged));
    EXPECT_TRUE(fs::exists(damaged.string() + kSentReportSuffix));
  }
  fs::remove_all(home);
}

// A crash while the start's delivery runs: the handler writes its report beside the delivery
// thread, which must neither set it aside while it is cut short nor send it from the dying process.
TEST(PendingReports, ReportsThisProcessWritesAreLeftToTheNextStart) {
  char pattern[] = "/tmp/velmaris-own-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path home = pattern;
  setenv("XDG_DATA_HOME", pattern, 1);
  const fs::path folder = CrashReportFolder();
  fs::create_directories(folder);
  const std::string pid = std::to_string(getpid());
  const fs::path earlier = folder / "crash-100-1.crash";
  const fs::path ownWhole = folder / ("crash-200-" + pid + ".crash");
  const fs::path ownCut = folder / ("crash-300-" + pid + ".crash");
  std::ofstream(earlier) << kReportText;
  std::ofstream(ownWhole) << kReportText;
  std::ofstream(ownCut) << "signal 11\ncode 1\n";
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(earlier, now - 3min);
  fs::last_write_time(ownWhole, now - 2min);
  fs::last_write_time(ownCut, now - 1min);

  IBLLDumpCatchMgr* manager = Manager();
  ASSERT_NE(manager, nullptr);
  static ReportsNoted observer;
  manager->RegisterObserver(&observer);
  manager->DeliverPendingReports();
  manager->WaitForDelivery();

  EXPECT_EQ(observer.offered, std::vector<std::string>{earlier.filename().string()});
  EXPECT_TRUE(fs::exists(ownWhole));
  EXPECT_TRUE(fs::exists(ownCut));
  fs::remove_all(home);
}

}  // namespace
