// Records the test tone and a small screen through the engine and the recording output for a
// while, stops, and prints where the file's video and sound end and how far apart they are. By
// default it records 20 s, which the regular benchmark run affords; `--minutes N` records N
// minutes (a 10-minute run is made by hand: `bench_av_end --minutes 10`). Exits non-zero when the
// sound does not end within one frame of the video.
#include <obs.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "bench/support/engine_run.h"
#include "bench/support/mp4_output.h"
#include "engine/singleton/CObsEngine.h"
#include "platform/capture/ffmpeg_output_keys.h"
#include "platform/capture/obs_refs.h"
#include "tests/support/tone.h"
#include "tests/support/media_check.h"

namespace {

constexpr int kFps = 30;
constexpr int kDefaultSeconds = 20;

int SecondsFromArguments(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--minutes") == 0) return std::atoi(argv[i + 1]) * 60;
  return kDefaultSeconds;
}

bool Record(const std::string& path, int seconds) {
  CObsEngine* engine = bench::StartEngine(320, 180, kFps);
  bool ok = false;
  {
    TonePlayer tone;
    ObsSceneRef scene(obs_scene_create("bench scene"));
    obs_set_output_source(0, obs_scene_get_source(scene.get()));
    const ObsSourceRef sound = bench::RecordSystemSound("bench tone");

    bench::FinishWait finish;
    ObsOutputRef output = bench::MakeMp4Output(path, kFps, finish);
    if (!obs_output_start(output.get())) {
      std::printf("  the output did not start: %s\n", obs_output_get_last_error(output.get()));
    } else {
      std::this_thread::sleep_for(std::chrono::seconds(seconds));
      obs_output_stop(output.get());
      ok = finish.Wait();
    }
    signal_handler_disconnect(obs_output_get_signal_handler(output.get()), kSignalFileFinished,
                              bench::FinishWait::OnFinished, &finish);
    output.reset();
    obs_set_output_source(1, nullptr);
    obs_set_output_source(0, nullptr);
  }
  engine->Uninit();
  CObsEngine::DeleteInstance();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") || !std::getenv("PULSE_SERVER")) {
    std::printf("bench_av_end: skipped (needs the test X server and sound server)\n");
    return 0;
  }
  const int seconds = SecondsFromArguments(argc, argv);
  // A folder of this run's own: two runs side by side must not record into one file.
  std::string pattern = (std::filesystem::temp_directory_path() / "velmaris-bench-av-end-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::filesystem::path dir = pattern;
  const std::string path = (dir / "av_end.mp4").string();
  if (!Record(path, seconds)) {
    std::printf("bench_av_end: the recording did not finish\n");
    return 1;
  }
  const MediaCheck m = CheckMedia(path);
  std::filesystem::remove_all(dir);
  const double apart = m.audioEnd - m.videoEnd;
  // A file without both streams holds no end to compare.
  const bool within = m.videoFrames > 0 && m.audioEnd > 0 && apart <= 1.0 / kFps && apart >= -1.0 / kFps;
  std::printf("bench_av_end: %d s recorded to mp4 | video %d frames, ends %.3f s | sound ends %.3f s | "
              "sound - video %+.3f s (%s one frame)\n",
              seconds, m.videoFrames, m.videoEnd, m.audioEnd, apart, within ? "within" : "NOT within");
  return within ? 0 : 1;
}
