// Time to probe a finished recording, as the recorded-file list does after every recording: a
// one-minute recording and one of 1 GiB, both made with the ffmpeg program in a temporary folder
// that is removed afterwards.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/media/mediainfo/mediainfo_queries.h"
#include "engine/media/probe/MCFFMpegFilePlus.h"
#include "engine/media/util/mc_text.h"

namespace {

constexpr int kRuns = 7;
constexpr std::uintmax_t kLargeBytes = 1ULL << 30;

// A high-bit-rate 720p H.264/AAC chunk of noisy test pictures; recordings are made by repeating it.
constexpr char kChunkCommand[] =
    "ffmpeg -hide_banner -nostdin -loglevel error -y -f lavfi -i testsrc2=size=1280x720:rate=30 "
    "-f lavfi -i sine=frequency=440:sample_rate=48000 -t 10 -vf noise=alls=40:allf=t "
    "-c:v libx264 -preset ultrafast -b:v 40M -maxrate 40M -bufsize 80M -pix_fmt yuv420p -c:a aac -b:a 128k ";
constexpr char kRepeatCommand[] = "ffmpeg -hide_banner -nostdin -loglevel error -y -stream_loop -1 -i ";

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <typename Fn>
std::vector<double> Time(Fn fn) {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    fn();
    times.push_back(MillisecondsSince(start));
  }
  return times;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Report(const char* name, const std::string& path) {
  MCFFMpegFilePlus first;
  const auto info = first.ProbeMediaFile(path.c_str());
  if (!info) {
    std::printf("%s: probe failed\n", name);
    return;
  }
  const std::vector<double> probe = Time([&] { MCFFMpegFilePlus().ProbeMediaFile(path.c_str()); });
  const std::vector<double> open = Time([&] { MCDeMuxerBase().InitDeMuxer(path.c_str(), nullptr); });
  const std::wstring widePath = MCUtf8ToWide(path);
  const std::vector<double> mediaInfo = Time([&] { MediaInfoGetVideoBitRate(widePath); });
  std::printf("%-22s %8.1f MiB %8.1f s | probe: median %7.2f ms, min %7.2f, max %7.2f | of which FFmpeg open %7.2f ms,"
              " one MediaInfo query %7.2f ms\n",
              name, static_cast<double>(info->fileSize) / (1 << 20), info->duration, Median(probe),
              *std::min_element(probe.begin(), probe.end()), *std::max_element(probe.begin(), probe.end()),
              Median(open), Median(mediaInfo));
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmaris-probe-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::filesystem::path folder = pattern;
  const std::string chunk = (folder / "chunk.mp4").string();
  const std::string minute = (folder / "one_minute.mp4").string();
  const std::string large = (folder / "one_gib.mp4").string();
  std::printf("making the recordings in %s ...\n", folder.c_str());
  const bool made = Run(kChunkCommand + chunk) &&
                    Run(kRepeatCommand + chunk + " -t 60 -c copy " + minute) &&
                    Run(kRepeatCommand + chunk + " -fs " + std::to_string(kLargeBytes) + " -c copy " + large);
  int status = 1;
  if (made) {
    std::printf("probing, %d runs each (files in the page cache)\n", kRuns);
    Report("one-minute recording", minute);
    Report("1 GiB recording", large);
    status = 0;
  } else {
    std::printf("ffmpeg could not make the recordings\n");
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
