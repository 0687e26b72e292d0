#include "tests/support/recording_opener.h"

#include <stdlib.h>

#include <fstream>

namespace {

std::string CurrentPath() {
  const char* path = getenv("PATH");
  return path ? path : "";
}

}  // namespace

RecordingOpener::RecordingOpener(const std::filesystem::path& folder)
    : bin_(folder / "opener-bin"), record_(folder / "opened") {
  std::filesystem::create_directories(bin_);
  // One write per address: a line is never seen half written.
  std::ofstream(bin_ / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record_.string() << "'\n";
  std::filesystem::permissions(bin_ / "xdg-open", std::filesystem::perms::owner_all);
}

RecordingOpener::~RecordingOpener() {
  if (pathChanged_) setenv("PATH", savedPath_.c_str(), 1);
}

void RecordingOpener::UseInThisProcess() {
  if (!pathChanged_) savedPath_ = CurrentPath();
  pathChanged_ = true;
  setenv("PATH", (bin_.string() + ":" + savedPath_).c_str(), 1);
}

std::string RecordingOpener::PathVariable() const {
  return "PATH=" + bin_.string() + ":" + (pathChanged_ ? savedPath_ : CurrentPath());
}

std::vector<std::string> RecordingOpener::Opened() const {
  std::vector<std::string> lines;
  std::ifstream in(record_);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
