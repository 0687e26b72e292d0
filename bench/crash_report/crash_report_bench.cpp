// Peak memory of reading a pending crash report as the next start does (the header for the
// catcher's record, then the whole report and its frames for the upload): a report of a usual
// size, the largest one taken, and one of 200 MiB, which is set aside unread. Each is read in a
// child process of its own, so that each peak is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/vendor/catchhelper/report/crash_report.h"

namespace {

namespace fs = std::filesystem;

constexpr char kHeader[] =
    "signal 11\ncode 1\naddress 0x10\nip 0x7f0000001234\nsp 0x7ffc0000\nthread 42\nframes 3\n0x7f0000001234\n"
    "0x7f0000101234\n0x400123\nmaps\n";
constexpr std::uintmax_t kOversizedBytes = 200ull << 20;

// A report whose memory map holds library mappings until it reaches about `bytes`.
void WriteReport(const fs::path& file, std::uintmax_t bytes) {
  std::ofstream out(file, std::ios::binary);
  out << kHeader;
  char line[160];
  for (std::uint64_t i = 0; static_cast<std::uintmax_t>(out.tellp()) + sizeof line < bytes; ++i) {
    const std::uint64_t start = 0x7f0000000000 + i * 0x100000;
    std::snprintf(line, sizeof line, "%llx-%llx r-xp 00000000 fe:00 %llu /usr/lib/x86_64-linux-gnu/library-%llu.so\n",
                  static_cast<unsigned long long>(start), static_cast<unsigned long long>(start + 0x100000),
                  static_cast<unsigned long long>(i), static_cast<unsigned long long>(i));
    out << line;
  }
}

// Reads the report in a child; its peak resident memory in MiB, or -1 when the child failed.
double ChildPeakMiB(const fs::path& file, bool& takenAsReport) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    char taken = 0;
    if (ReadCrashReportHeader(file)) {
      if (const auto report = ReadCrashReport(file)) taken = FrameModuleOffsets(*report).empty() ? 0 : 1;
    }
    _exit(write(pipeEnds[1], &taken, 1) == 1 ? 0 : 1);
  }
  close(pipeEnds[1]);
  char taken = 0;
  const bool read = ::read(pipeEnds[0], &taken, 1) == 1;
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !read)
    return -1;
  takenAsReport = taken != 0;
  // ru_maxrss is in KiB on Linux.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / ("velmaris-crash-report-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const struct {
    const char* what;
    std::uintmax_t bytes;
  } cases[] = {
      {"usual report (256 KiB)", 256u << 10},
      {"largest taken (16 MiB)", kMaxReportBytes},
      {"oversized (200 MiB)", kOversizedBytes},
  };
  int failures = 0;
  for (const auto& c : cases) {
    const fs::path file = folder / "crash-bench.crash";
    WriteReport(file, c.bytes);
    const auto start = std::chrono::steady_clock::now();
    bool taken = false;
    const double peak = ChildPeakMiB(file, taken);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (peak < 0) ++failures;
    std::printf("%s: %.1f MiB on disk, %s, peak resident %.1f MiB, %.0f ms\n", c.what,
                static_cast<double>(fs::file_size(file)) / (1 << 20), taken ? "read" : "set aside", peak, ms);
    fs::remove(file);
  }
  fs::remove_all(folder);
  return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
