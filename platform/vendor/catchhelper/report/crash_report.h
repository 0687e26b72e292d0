#pragma once
// The crash catcher's reports: text files in CrashReportFolder(), one per crash, holding no memory
// contents. Pending reports end in kPendingReportSuffix; a handled one gains kSentReportSuffix.
//
//   signal <n>      si_code, fault address, instruction and stack pointer, thread id alike
//   frames <count>  then one return address a line, the faulting instruction first
//   maps            then a copy of /proc/self/maps at the crash
//
// Threading: plain functions; any thread.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

inline constexpr char kReportNamePrefix[] = "crash-";
inline constexpr char kPendingReportSuffix[] = ".crash";
inline constexpr char kSentReportSuffix[] = ".sent";
inline constexpr std::size_t kReportsKept = 10;
inline constexpr std::size_t kMaxReportFrames = 64;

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
// Nothing when the file is missing or not a report.
std::optional<CrashReport> ReadCrashReport(const std::filesystem::path& file);
// Each frame as "<module file name>+0x<offset in the file>", or its bare address outside every
// mapped file; at most kMaxReportFrames.
std::vector<std::string> FrameModuleOffsets(const CrashReport& report);

// The newest pending report of the folder; empty when there is none.
std::filesystem::path NewestPendingReport(const std::filesystem::path& folder);
bool MarkReportSent(const std::filesystem::path& report);
// Removes all reports but the kReportsKept newest, sent or not.
void PruneReports(const std::filesystem::path& folder);
