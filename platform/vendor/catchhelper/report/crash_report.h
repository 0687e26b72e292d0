#pragma once
// The crash catcher's reports: text files in CrashReportFolder(), one per crash, holding no memory
// contents. Pending reports end in kPendingReportSuffix; a handled one gains kSentReportSuffix.
//
//   signal <n>      si_code, fault address, instruction and stack pointer, thread id alike
//   frames <count>  then one return address a line, the faulting instruction first
//   maps            then a copy of /proc/self/maps at the crash
//
// A report is outside input by the time it is read (a crash may cut it anywhere, and anyone may
// drop a file into the folder): the readers never throw for its contents, skip the lines they
// cannot read and read a file at most once, never one above kMaxReportBytes.
//
// Threading: plain functions; any thread.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

inline constexpr char kReportNamePrefix[] = "crash-";
inline constexpr char kPendingReportSuffix[] = ".crash";
inline constexpr char kSentReportSuffix[] = ".sent";
inline constexpr std::size_t kReportsKept = 10;
inline constexpr std::size_t kMaxReportFrames = 64;
// Far above the memory map of the program with every library it loads (a few hundred KiB).
inline constexpr std::uintmax_t kMaxReportBytes = 16 << 20;

struct CrashReport {
  int signal = 0;
  int code = 0;
  std::uint64_t faultAddress = 0;
  std::uint64_t instruction = 0;
  std::uint64_t stack = 0;
  long thread = 0;
  std::vector<std::uint64_t> frames;
  std::string maps;
};

// "dump" in the data folder (it may not exist yet).
std::filesystem::path CrashReportFolder();
// Nothing when the file is missing, unreadable, larger than kMaxReportBytes or not a report (no
// signal, or cut before its memory map).
std::optional<CrashReport> ReadCrashReport(const std::filesystem::path& file);
// The same, leaving the memory map unread (and `maps` empty).
std::optional<CrashReport> ReadCrashReportHeader(const std::filesystem::path& file);
// The reader of both, on a report's text.
std::optional<CrashReport> ParseCrashReport(std::istream& in, bool withMaps);
// Each frame as "<module file name>+0x<offset in the file>", or its bare address outside every
// mapped file; at most kMaxReportFrames.
std::vector<std::string> FrameModuleOffsets(const CrashReport& report);

// Both of the next leave out a report this process writes as it crashes (its name ends in
// "-<pid>.crash"): that report is the next start's to deliver.
// The newest pending report of the folder; empty when there is none.
std::filesystem::path NewestPendingReport(const std::filesystem::path& folder);
// Marks every pending file of the folder that is no report (ReadCrashReportHeader) as handled,
// wherever it lies: nobody can deliver it, and left pending it would be read at every start.
void SetAsideDamagedReports(const std::filesystem::path& folder);
bool MarkReportSent(const std::filesystem::path& report);
// Removes all reports but the kReportsKept newest, sent or not.
void PruneReports(const std::filesystem::path& folder);
