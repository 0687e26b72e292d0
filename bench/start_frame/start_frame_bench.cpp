// How soon after the start key a recording's first frame shows the screen, with the system sound
// recorded while a player plays into the sink: one player that keeps a buffer of two seconds, as
// common players do, and one that keeps 40 ms. Full screen through the mode builder as the
// controller drives it, countdown off, ten starts each; min / median / max of the time the first
// frame's screen was taken after the key, read off a grey that counts the time on the screen. A
// long wait for the sound shows as a late first frame.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/settings/CFileSetting.h"
#include "bench/start_frame/time_painter.h"
#include "engine/output/IRecOutput.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/task/IRecTask.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/IModeHost.h"
#include "modes/builders/mode_results.h"
#include "modes/factory/CreateModeBuilder.h"
#include "tests/support/frame_colours.h"
#include "tests/support/tone.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kStarts = 10;
constexpr int kPreviewChannel = 7;
constexpr auto kRecordLength = 1s;
constexpr auto kGiveUp = 60s;
// The centre of the monitor in the recorded frame, which keeps the canvas's size.
constexpr int kProbeX = 960, kProbeY = 540;

struct Player {
  const char* name;
  std::chrono::milliseconds latency;
};

// The newest file in the folder, or empty.
fs::path Newest(const fs::path& folder) {
  fs::path newest;
  std::error_code e;
  for (const auto& entry : fs::directory_iterator(folder, e))
    if (newest.empty() || entry.last_write_time() > fs::last_write_time(newest)) newest = entry.path();
  return newest;
}

// One start: the time after the key that the file's first frame shows, or a negative number when
// nothing was recorded.
double OneStart(TimePainter& painter, const fs::path& videos) {
  CObsEngine* engine = CObsEngine::GetInstance();
  IRecOutput* output = engine->CreateOutput();
  std::unique_ptr<IModeBuilder> builder(CreateModeBuilder(ModeFullscreen));
  builder->Build(nullptr);
  builder->GetRecTask()->SetOutputChannel(kPreviewChannel);
  builder->SetRecOutput(output);
  painter.Restart();
  const auto key = std::chrono::steady_clock::now();
  bool recorded = builder->StartStop(1) == 1;
  while (recorded && output->GetTotalBytes() == 0) {
    if (std::chrono::steady_clock::now() - key > kGiveUp) recorded = false;
    std::this_thread::sleep_for(5ms);
  }
  std::this_thread::sleep_for(kRecordLength);
  if (builder->StartStop(0) != kModeDone) recorded = false;
  const auto stopped = std::chrono::steady_clock::now();
  while (output->HasState(IRecOutput::kStateActive) || output->HasState(IRecOutput::kStateStopping)) {
    if (std::chrono::steady_clock::now() - stopped > kGiveUp) break;
    std::this_thread::sleep_for(10ms);
  }
  engine->DestroyOutput(&output);
  builder.reset();
  if (!recorded) return -1;
  const auto frames = FrameColours(Newest(videos).string(), {{kProbeX, kProbeY}});
  if (frames.empty()) return -1;
  const std::uint32_t colour = frames.front()[0];
  const int grey = static_cast<int>(((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF)) / 3;
  return TimePainter::MsOfGrey(grey);
}

}  // namespace

int main() {
  if (!std::getenv("DISPLAY") || !std::getenv("PULSE_SERVER") || !std::getenv("VELMARIS_TEST_SINK")) {
    std::printf("bench_start_frame: skipped (needs the test X and sound servers)\n");
    return 0;
  }
  const fs::path home = fs::temp_directory_path() / ("velmaris-bench-start-frame-" + std::to_string(getpid()));
  fs::remove_all(home);
  fs::create_directories(home / "data");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  const fs::path videos = home / "videos";
  CFileSetting* setting = GetModeHost()->GetSetting();
  setting->outDir = Utf8ToWideStr(videos.string());
  setting->countdownOn = 0;
  setting->microphoneOn = setting->clickSoundOn = 0;
  setting->systemSoundOn = 1;  // the default device: the test sink, the sound server's default

  TimePainter painter;
  if (!painter.Shown()) {
    std::printf("bench_start_frame: the display cannot be opened\n");
    return 1;
  }
  CObsEngine* engine = CObsEngine::GetInstance();
  engine->Init();
  std::printf("bench_start_frame: start key to the screen of the first frame, full screen 1920x1080 with the\n"
              "system sound, countdown off, %d starts per player (min / median / max)\n", kStarts);
  const Player players[] = {{"player with a 2 s buffer", 2000ms}, {"player with a 40 ms buffer", 40ms}};
  int status = 0;
  for (const Player& player : players) {
    TonePlayer tone(player.latency);
    // As a player with a long buffer starts, the sound server posts one long block whatever
    // listens: the starts come while it plays on.
    std::this_thread::sleep_for(2s);
    std::vector<double> ms;
    for (int i = 0; i < kStarts; ++i) {
      const double shown = OneStart(painter, videos);
      if (shown < 0) {
        std::printf("bench_start_frame: %s, start %d recorded nothing\n", player.name, i + 1);
        status = 1;
        break;
      }
      ms.push_back(shown);
      // Starts come at uneven times against the player's blocks.
      std::this_thread::sleep_for(std::chrono::milliseconds(300 + 170 * i));
    }
    if (ms.empty()) continue;
    std::sort(ms.begin(), ms.end());
    std::printf("  %-28s %5.0f / %5.0f / %5.0f ms\n", player.name, ms.front(), ms[ms.size() / 2], ms.back());
  }
  engine->Uninit();
  CObsEngine::DeleteInstance();
  fs::remove_all(home);
  return status;
}
