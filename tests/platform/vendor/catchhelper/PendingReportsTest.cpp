// The catcher's delivery at a start, in this process, with an observer that takes no report (crash
// reports switched off): a readable report stays pending, and what is no report is set aside
// wherever it lies.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
