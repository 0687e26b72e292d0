#include "platform/vendor/catchhelper/report/crash_report.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/win32/folders/data_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr char kReportFolderName[] = "dump";

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsReportName(const std::string& name) {
  return name.rfind(kReportNamePrefix, 0) == 0 &&
         (EndsWith(name, kPendingReportSuffix) ||
          EndsWith(name, std::string(kPendingReportSuffix) + kSentReportSuffix));
}

struct ReportFile {
  fs::path path;
  fs::file_time_type written;
};

// Oldest first; names order reports written within one clock tick.
std::vector<ReportFile> ReportsByAge(const fs::path& folder) {
  std::vector<ReportFile> reports;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error) || !IsReportName(entry.path().filename().string())) continue;
    reports.push_back({entry.path(), entry.last_write_time(error)});
  }
  std::sort(reports.begin(), reports.end(), [](const ReportFile& a, const ReportFile& b) {
    return a.written != b.written ? a.written < b.written : a.path < b.path;
  });
  return reports;
}

struct Mapping {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::uint64_t fileOffset = 0;
  std::string file;
};

std::vector<Mapping> ParseMaps(const std::string& maps) {
  std::vector<Mapping> mappings;
  std::istringstream lines(maps);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string range, perms, offset, device, inode, file;
    fields >> range >> perms >> offset >> device >> inode;
    std::getline(fields >> std::ws, file);
    const std::size_t dash = range.find('-');
    if (dash == std::string::npos || file.empty()) continue;
    Mapping m;
    m.start = std::stoull(range.substr(0, dash), nullptr, 16);
    m.end = std::stoull(range.substr(dash + 1), nullptr, 16);
    m.fileOffset = std::stoull(offset, nullptr, 16);
    m.file = file;
    mappings.push_back(m);
  }
  return mappings;
}

std::string Hex(std::uint64_t value) {
  std::ostringstream out;
  out << "0x" << std::hex << value;
  return out.str();
}

}  // namespace

fs::path CrashReportFolder() { return DataFolderPath() / kReportFolderName; }

std::optional<CrashReport> ReadCrashReport(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  CrashReport report;
  std::string key;
  bool complete = false;
  try {
    while (in >> key) {
      if (key == "maps") {
        in.ignore(1);
        std::ostringstream rest;
        rest << in.rdbuf();
        report.maps = rest.str();
        complete = true;
        break;
      }
      std::string value;
      in >> value;
      if (key == "signal") report.signal = std::stoi(value);
      else if (key == "code") report.code = std::stoi(value);
      else if (key == "address") report.faultAddress = std::stoull(value, nullptr, 16);
      else if (key == "ip") report.instruction = std::stoull(value, nullptr, 16);
      else if (key == "sp") report.stack = std::stoull(value, nullptr, 16);
      else if (key == "thread") report.thread = std::stol(value);
      else if (key == "frames") {
        const std::size_t count = std::min<std::size_t>(std::stoul(value), kMaxReportFrames);
        for (std::size_t i = 0; i < count && in >> value; ++i) report.frames.push_back(std::stoull(value, nullptr, 16));
      }
    }
  } catch (const std::logic_error&) {
    return std::nullopt;
  }
  if (!complete || report.signal == 0) return std::nullopt;
  return report;
}

std::vector<std::string> FrameModuleOffsets(const CrashReport& report) {
  const std::vector<Mapping> mappings = ParseMaps(report.maps);
  std::vector<std::string> frames;
  for (std::uint64_t address : report.frames) {
    if (frames.size() == kMaxReportFrames) break;
    auto in = std::find_if(mappings.begin(), mappings.end(),
                           [address](const Mapping& m) { return address >= m.start && address < m.end; });
    if (in == mappings.end()) {
      frames.push_back(Hex(address));
      continue;
    }
    frames.push_back(fs::path(in->file).filename().string() + "+" + Hex(address - in->start + in->fileOffset));
  }
  return frames;
}

fs::path NewestPendingReport(const fs::path& folder) {
  const std::vector<ReportFile> reports = ReportsByAge(folder);
  for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
    if (EndsWith(it->path.filename().string(), kPendingReportSuffix)) return it->path;
  }
  return {};
}

bool MarkReportSent(const fs::path& report) {
  std::error_code error;
  fs::rename(report, report.string() + kSentReportSuffix, error);
  return !error;
}

void PruneReports(const fs::path& folder) {
  const std::vector<ReportFile> reports = ReportsByAge(folder);
  if (reports.size() <= kReportsKept) return;
  std::error_code error;
  for (std::size_t i = 0; i + kReportsKept < reports.size(); ++i) fs::remove(reports[i].path, error);
}
