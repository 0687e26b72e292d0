#include "tests/mediaconvert/converter/converter_media.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/engine/media/support/media_programs.h"

bool MakeInput(const std::string& path, double seconds, int width, int height,
               const std::vector<std::string>& extraArgs) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  std::vector<std::string> args = {"-f", "lavfi", "-i", "testsrc2=size=" + size + ":rate=25", "-f", "lavfi", "-i",
                                   "sine=frequency=440:sample_rate=48000", "-t", std::to_string(seconds),
                                   "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  args.push_back(path);
  return RunFfmpeg(args);
}

bool MakeBoxedClip(const std::string& path, double seconds, const std::string& size, int rate, int sampleRate) {
  std::vector<std::string> args = {"-f", "lavfi", "-i",
                                   "testsrc2=size=" + size + ":rate=" + std::to_string(rate) +
                                       ",drawbox=color=white:t=fill:enable='lt(mod(t\\,1)\\,0.04)'"};
  if (sampleRate > 0) {
    args.insert(args.end(), {"-f", "lavfi", "-i",
                             "sine=frequency=440:beep_factor=4:sample_rate=" + std::to_string(sampleRate), "-c:a",
                             "aac"});
  }
  args.insert(args.end(), {"-t", std::to_string(seconds), "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                           "yuv420p", path});
  return RunFfmpeg(args);
}

MCConvertJob SoftwareJob() {
  MCConvertJob job;
  job.hardwareEncoding = false;
  return job;
}

MCConvertJob EncodingJob() {
  MCConvertJob job = SoftwareJob();
  job.streamCopyAllowed = false;
  return job;
}

MCConvertJob BackwardsJob() {
  MCConvertJob job = SoftwareJob();
  job.effects.playBackwards = true;
  return job;
}

double FfprobeLength(const std::string& file) {
  const Json::Value probe = ProbeWithFfprobe(file);
  return probe.isMember("format") && probe["format"].isMember("duration")
             ? std::stod(probe["format"]["duration"].asString())
             : -1;
}

bool HasNear(const std::vector<double>& times, double wanted, double tolerance) {
  return std::any_of(times.begin(), times.end(), [&](double t) { return std::fabs(t - wanted) <= tolerance; });
}

bool RecordingProgress::OnReadProgress(const std::wstring& name, std::int64_t done, std::int64_t total) {
  std::lock_guard guard(lock_);
  reads_.push_back({name, done, total});
  return true;
}

bool RecordingProgress::OnProgress(const std::wstring& name, std::int64_t done, std::int64_t total) {
  ProgressReport report{name, done, total};
  {
    std::lock_guard guard(lock_);
    writes_.push_back(report);
  }
  if (onWrite) onWrite(report);
  return true;
}

std::vector<ProgressReport> RecordingProgress::Writes() const {
  std::lock_guard guard(lock_);
  return writes_;
}

std::vector<ProgressReport> RecordingProgress::Reads() const {
  std::lock_guard guard(lock_);
  return reads_;
}

int RecordingProgress::Closings() const {
  std::lock_guard guard(lock_);
  return static_cast<int>(std::count_if(writes_.begin(), writes_.end(),
                                        [](const ProgressReport& r) { return r.done == 100 && r.total == 100; }));
}

bool NeverBackwards(const std::vector<ProgressReport>& reports) {
  double last = 0;
  for (const ProgressReport& report : reports) {
    if (report.total <= 0) continue;
    const double share = static_cast<double>(report.done) / static_cast<double>(report.total);
    if (share < last) return false;
    last = share;
  }
  return true;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}
