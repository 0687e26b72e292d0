// Time to read a data file cut inside its last entry, as the start does after a crash mid-write:
// files of 64 KiB to 4 MiB whose last entry (a watermark scene of many sources) is nearly the
// whole file. Each size is read a few times and the best time printed with the time per MiB,
// which stays level when the reader is linear in the file's length.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/paths/data_file_read.h"
#include "bench/support/bench_measure.h"
#include "foundation/text/text_convert.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 3;

// One whole entry, then one of `bytes` in all, cut inside one of its sources.
std::string CutFile(std::size_t bytes) {
  std::string text = "<?xml version=\"1.0\"?>\n<content>\n\t<task type=\"4\"><text text=\"a\" /></task>\n\t<task type=\"4\">\n";
  const std::string source =
      "\t\t<text text=\"watermark &gt; text\" pos=\"10.00,20.00\" crop=\"0,0,0,0\" rotate=\"0\" scale=\"1.00,1.00\" />\n";
  while (text.size() + source.size() < bytes) text += source;
  text += source.substr(0, source.size() / 2);
  return text;
}

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / ("velmaris-data-file-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  // The damage log and the copies go into the scratch folder.
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  int failures = 0;
  for (const std::size_t kib : {64u, 256u, 1024u, 4096u}) {
    const fs::path file = folder / "data-wtmrks.xml";
    const std::string bytes = CutFile(kib << 10);
    double best = 1e30;
    std::size_t kept = 0;
    for (int round = 0; round < kRounds; ++round) {
      std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
      pugi::xml_document doc;
      const auto start = std::chrono::steady_clock::now();
      const DataFileState state = ReadDataFile(Utf8ToWideStr(file.string()), doc, L"bench", {});
      best = std::min(best, bench::MsSince(start));
      const auto tasks = doc.child("content").children("task");
      kept = static_cast<std::size_t>(std::distance(tasks.begin(), tasks.end()));
      if (state != DataFileState::kDamaged || kept != 1) ++failures;
    }
    std::printf("cut file of %zu KiB: %.2f ms, %.2f ms per MiB, %zu whole entry kept\n", kib, best,
                best * 1024.0 / static_cast<double>(kib), kept);
  }
  fs::remove_all(folder);
  return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
