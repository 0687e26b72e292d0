// Loading a queue of 1000 every-day scheduled recordings first dated 1900, as the start does on
// the interface thread: each start is moved to its next occurrence after now. Prints the calling
// thread's processor time and the elapsed time of the load; the goal is under 100 ms.
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/controller/CMgrRecTimer.h"
#include "bench/support/bench_measure.h"
#include "foundation/text/text_convert.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 1000;
constexpr double kGoalMs = 100.0;

// Spans of half a minute, a minute apart, so that none collides with another.
std::string Queue() {
  std::string text = "<?xml version=\"1.0\"?>\n<content>\n";
  for (int i = 0; i < kRecords; ++i) {
    text += "\t<dataRec name=\"daily " + std::to_string(i) + "\" modeName=\"录音\" modeType=\"6\">\n\t\t<date year=\"1900\" "
            "month=\"1\" day=\"1\" hour=\"" + std::to_string(i / 60) + "\" minute=\"" + std::to_string(i % 60) +
            "\" second=\"0\" duration=\"30000\" everyday=\"true\" />\n\t</dataRec>\n";
  }
  return text + "</content>\n";
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / ("velmaris-timer-queue-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  const fs::path file = folder / "timer-queue-job.xml";
  std::ofstream(file, std::ios::binary) << Queue();
  int loaded = 0;
  double cpuMs = 0;
  double elapsedMs = 0;
  {
    CMgrRecTimer manager;
    const double cpuStart = ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    manager.Load(Utf8ToWideStr(file.string()), nullptr);
    elapsedMs = bench::MsSince(start);
    cpuMs = ThreadCpuMs() - cpuStart;
    loaded = manager.GetRecordCount();
  }
  std::printf("%d of %d every-day records from 1900 loaded: %.1f ms of the loading thread (goal < %.0f ms), %.1f ms "
              "elapsed\n",
              loaded, kRecords, cpuMs, kGoalMs, elapsedMs);
  fs::remove_all(folder);
  return loaded == kRecords ? EXIT_SUCCESS : EXIT_FAILURE;
}
