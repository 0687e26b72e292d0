// The report reader on reports damaged the ways a crash, a full disk or a stray file leave them:
// what it can read it keeps, a line it cannot read is skipped, and nothing it reads throws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/vendor/catchhelper/report/crash_report.h"

namespace {

namespace fs = std::filesystem;

constexpr char kHeader[] = "signal 11\ncode -6\naddress 0x10\nip 0x400123\nsp 0x7ffc0000\nthread 42\nframes 3\n"
                           "0x400123\n0x7f0000001010\n0x9\nmaps\n";
constexpr char kProgram[] = "00400000-00500000 r-xp 00001000 fe:00 1 /opt/velmaris/velmaris\n";
constexpr char kLibrary[] = "7f0000000000-7f0000100000 r-xp 00002000 fe:00 2 /usr/lib/my lib.so\n";

std::optional<CrashReport> Parse(const std::string& text, bool withMaps = true) {
  std::istringstream in(text);
  return ParseCrashReport(in, withMaps);
}

TEST(ReportReader, DamagedMapLinesAreSkippedAndTheRestStillNamesTheFrames) {
  const std::string damaged[] = {
      "zz001000-7f002000 r-xp 00000000 fe:00 2 /usr/lib/libc.so.6\n",                // start not hex
      "-7f001000 r-xp 00000000 fe:00 2 /usr/lib/libc.so.6\n",                        // empty start
      "7f000000-7f001000 r-xp 99999999999999999999 fe:00 2 /usr/lib/libc.so.6\n",    // offset past 64 bits
      "7f000000-ffffffffffffffffff r-xp 0 fe:00 2 /usr/lib/libc.so.6\n",             // end past 64 bits
      "00400000-00500000 r-xp\n",                                                    // cut
      std::string("\0\0\0\n", 4),
  };
  for (const std::string& line : damaged) {
    SCOPED_TRACE(line);
    const auto report = Parse(kHeader + line + kProgram + line + kLibrary);
    ASSERT_TRUE(report);
    EXPECT_EQ(FrameModuleOffsets(*report),
              (std::vector<std::string>{"velmaris+0x1123", "my lib.so+0x3010", "0x9"}));
  }
}

TEST(ReportReader, UnreadableHeaderLinesAreSkippedAndAReportNeedsItsSignalAndItsMap) {
  const auto report = Parse("signal 11\ncode x\nthread 99999999999999999999999\nip 0x40zz\nframes 2\nnot a frame\n"
                            "0x1\n0x2\n0x3\nmaps\n");
  ASSERT_TRUE(report);
  EXPECT_EQ(report->signal, 11);
  EXPECT_EQ(report->code, 0);
  EXPECT_EQ(report->thread, 0);
  EXPECT_EQ(report->instruction, 0u);
  EXPECT_EQ(report->frames, (std::vector<std::uint64_t>{1, 2})) << "no more frames than announced";
  EXPECT_FALSE(Parse("signal 11\ncode 1\nadd"));
  EXPECT_FALSE(Parse("signal x\nmaps\n"));
  EXPECT_FALSE(Parse(""));

  const auto header = Parse(std::string(kHeader) + kProgram, false);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->code, -6);
  EXPECT_EQ(header->frames.size(), 3u);
  EXPECT_TRUE(header->maps.empty());
}

TEST(ReportReader, AFileAboveTheLimitOrMissingIsNoReport) {
  const fs::path folder = fs::temp_directory_path() / ("report-reader-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "crash-1.crash";
  std::ofstream(file, std::ios::binary) << kHeader << kProgram;
  EXPECT_TRUE(ReadCrashReport(file));
  fs::resize_file(file, kMaxReportBytes);
  EXPECT_TRUE(ReadCrashReportHeader(file));
  fs::resize_file(file, kMaxReportBytes + 1);
  EXPECT_FALSE(ReadCrashReportHeader(file));
  EXPECT_FALSE(ReadCrashReport(file));
  EXPECT_FALSE(ReadCrashReport(folder / "missing.crash"));
  fs::remove_all(folder);
}

}  // namespace
