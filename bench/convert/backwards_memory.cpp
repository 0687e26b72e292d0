#include "bench/convert/backwards_memory.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "mediaconvert/converter/MCConverter.h"

namespace {

constexpr char kClipCommand[] =
    "ffmpeg -hide_banner -nostdin -loglevel error -y -f lavfi -i testsrc2=size=3840x2160:rate=25 "
    "-f lavfi -i sine=frequency=440:sample_rate=48000 -t 2 -c:v libx264 -preset ultrafast -pix_fmt yuv420p "
    "-c:a aac ";
constexpr long kBoundMiB = 1024;

}  // namespace

bool MeasureBackwards4K(const std::filesystem::path& folder) {
  const std::string input = (folder / "in4k.mp4").string();
  std::printf("making the 2 s 3840x2160 25 fps input ...\n");
  if (std::system((kClipCommand + input).c_str()) != 0) return false;
  MCConvertJob job;
  job.hardwareEncoding = false;
  job.effects.playBackwards = true;
  job.videoEncoderOptions["preset"] = "ultrafast";
  MCConverter converter;
  const auto start = std::chrono::steady_clock::now();
  const int code = converter.Convert(input, (folder / "backwards4k.mp4").string(), job);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  if (code != 0) return false;
  // ru_maxrss is in KiB on Linux.
  std::printf("backwards 4K: wall %.2f s, peak resident %ld MiB (held frames bounded by %ld MiB)\n", wall,
              usage.ru_maxrss / 1024, kBoundMiB);
  return true;
}
