#include "platform/vendor/catchhelper/report/crash_report.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>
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

// A pending report named "crash-<seconds>-<pid>.crash" by this process's own crash handler, which
// may be writing it while another thread delivers: cut short, it would look damaged and be set
// aside; whole, it would go out from a dying process and again, still pending, at the next start.
bool WrittenByThisProcess(const std::string& name) {
  const std::string tail = "-" + std::to_string(getpid()) + kPendingReportSuffix;
  return EndsWith(name, tail);
}

struct ReportFile {
  fs::path path;
  fs::file_time_type written;
};

// Oldest first; names order reports written within one clock tick.
std::vector<ReportFile> ReportsByAge(const fs::path& folder) {
  std::vector<ReportFile> reports;
  std::error_code error;
  // Stepped with an error code: a folder changing under the walk ends it instead of throwing.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code entryError;
    if (!it->is_regular_file(entryError) || !IsReportName(it->path().filename().string())) continue;
    reports.push_back({it->path(), it->last_write_time(entryError)});
  }
  std::sort(reports.begin(), reports.end(), [](const ReportFile& a, const ReportFile& b) {
    return a.written != b.written ? a.written < b.written : a.path < b.path;
  });
  return reports;
}

// A number written by the catcher: hexadecimal with "0x" or decimal, the whole token; nothing
// for anything else, a value out of the type's range included.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view token, int base) {
  if (base == 16 && token.substr(0, 2) == "0x") token.remove_prefix(2);
  Number value{};
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, base);
  if (error != std::errc() || end != token.data() + token.size() || token.empty()) return std::nullopt;
  return value;
}

// The next blank-separated token of `line`, taken off its front.
std::string_view NextToken(std::string_view& line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(start);
  const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
  const std::string_view token = line.substr(0, end);
  line.remove_prefix(end);
  return token;
}

struct Mapping {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::uint64_t fileOffset = 0;
  std::string_view file;
};

// One line of /proc/<pid>/maps with a file name: "start-end perms offset device inode file".
std::optional<Mapping> ParseMapsLine(std::string_view line) {
  const std::string_view range = NextToken(line);
  NextToken(line);  // permissions
  const std::string_view offset = NextToken(line);
  NextToken(line);  // device
  NextToken(line);  // inode
  const std::size_t fileStart = line.find_first_not_of(" \t");
  const std::size_t dash = range.find('-');
  if (fileStart == std::string_view::npos || dash == std::string_view::npos) return std::nullopt;
  const auto start = ParseNumber<std::uint64_t>(range.substr(0, dash), 16);
  const auto end = ParseNumber<std::uint64_t>(range.substr(dash + 1), 16);
  const auto fileOffset = ParseNumber<std::uint64_t>(offset, 16);
  if (!start || !end || !fileOffset) return std::nullopt;
  return Mapping{*start, *end, *fileOffset, line.substr(fileStart)};
}

// Reads one line of the header into the report; a line it cannot read changes nothing.
void ReadHeaderLine(std::string_view line, CrashReport& report, std::size_t& framesAnnounced) {
  const std::string_view key = NextToken(line);
  const std::string_view value = NextToken(line);
  if (value.empty()) {
    const auto frame = ParseNumber<std::uint64_t>(key, 16);
    if (frame && report.frames.size() < std::min(framesAnnounced, kMaxReportFrames)) report.frames.push_back(*frame);
    return;
  }
  auto take = [](auto parsed, auto& field) {
    if (parsed) field = *parsed;
  };
  if (key == "signal") take(ParseNumber<int>(value, 10), report.signal);
  else if (key == "code") take(ParseNumber<int>(value, 10), report.code);
  else if (key == "address") take(ParseNumber<std::uint64_t>(value, 16), report.faultAddress);
  else if (key == "ip") take(ParseNumber<std::uint64_t>(value, 16), report.instruction);
  else if (key == "sp") take(ParseNumber<std::uint64_t>(value, 16), report.stack);
  else if (key == "thread") take(ParseNumber<long>(value, 10), report.thread);
  else if (key == "frames") take(ParseNumber<std::size_t>(value, 10), framesAnnounced);
}

// The rest of the stream in one piece of its own size, not grown on the way.
void ReadRest(std::istream& in, std::string& rest) {
  const std::streampos at = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streampos end = in.tellg();
  in.seekg(at);
  if (at < 0 || end <= at) return;
  rest.resize(static_cast<std::size_t>(end - at));
  in.read(rest.data(), static_cast<std::streamsize>(rest.size()));
  rest.resize(static_cast<std::size_t>(in.gcount()));
}

std::optional<CrashReport> ReadReportFile(const fs::path& file, bool withMaps) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error || size > kMaxReportBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return ParseCrashReport(in, withMaps);
}

std::string Hex(std::uint64_t value) {
  std::ostringstream out;
  out << "0x" << std::hex << value;
  return out.str();
}

}  // namespace

fs::path CrashReportFolder() { return DataFolderPath() / kReportFolderName; }

std::optional<CrashReport> ReadCrashReport(const fs::path& file) { return ReadReportFile(file, true); }

std::optional<CrashReport> ReadCrashReportHeader(const fs::path& file) { return ReadReportFile(file, false); }

std::optional<CrashReport> ParseCrashReport(std::istream& in, bool withMaps) {
  CrashReport report;
  std::size_t framesAnnounced = 0;
  bool complete = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "maps") {
      complete = true;
      break;
    }
    ReadHeaderLine(line, report, framesAnnounced);
  }
  if (!complete || report.signal == 0) return std::nullopt;
  if (withMaps) ReadRest(in, report.maps);
  return report;
}

std::vector<std::string> FrameModuleOffsets(const CrashReport& report) {
  const std::size_t count = std::min(report.frames.size(), kMaxReportFrames);
  std::vector<std::string> frames(count);
  std::vector<bool> placed(count, false);
  // The map is walked once, as it lies in the report: no copy of it, however long.
  const std::string_view maps = report.maps;
  for (std::size_t at = 0; at < maps.size();) {
    const std::size_t end = std::min(maps.find('\n', at), maps.size());
    const std::optional<Mapping> mapping = ParseMapsLine(maps.substr(at, end - at));
    at = end + 1;
    if (!mapping) continue;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint64_t address = report.frames[i];
      if (placed[i] || address < mapping->start || address >= mapping->end) continue;
      frames[i] = fs::path(mapping->file).filename().string() + "+" + Hex(address - mapping->start + mapping->fileOffset);
      placed[i] = true;
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!placed[i]) frames[i] = Hex(report.frames[i]);
  }
  return frames;
}

fs::path NewestPendingReport(const fs::path& folder) {
  const std::vector<ReportFile> reports = ReportsByAge(folder);
  for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
    const std::string name = it->path.filename().string();
    if (EndsWith(name, kPendingReportSuffix) && !WrittenByThisProcess(name)) return it->path;
  }
  return {};
}

void SetAsideDamagedReports(const fs::path& folder) {
  for (const ReportFile& report : ReportsByAge(folder)) {
    const std::string name = report.path.filename().string();
    if (EndsWith(name, kPendingReportSuffix) && !WrittenByThisProcess(name) && !ReadCrashReportHeader(report.path))
      MarkReportSent(report.path);
  }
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
