// CPU cost of capturing one 1920x1080 monitor: the copy and overlays alone, per way of copying,
// and the whole monitor source inside libobs (its thread, the frame hand-off and upload), taken
// as the process CPU with the source shown minus the same run without it.
#include <X11/Xlib.h>
#include <obs.h>
#include <time.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "platform/capture/capture_demand.h"
#include "platform/capture/x11_click_watcher.h"
#include "platform/capture/x11_cursor_overlay.h"
#include "platform/capture/x11_screen_grabber.h"

namespace {

constexpr int kFrames = 150;
constexpr int kFps = 30;
constexpr auto kRun = std::chrono::seconds(5);
const RECT kMonitor{0, 0, 1920, 1080};
constexpr char kCaptureThreadName[] = "monitor-capture";

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// CPU seconds of this process's threads with the given name, from /proc.
double ThreadCpuSeconds(const std::string& name) {
  double total = 0;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string comm;
    std::getline(std::ifstream(task.path() / "comm"), comm);
    if (comm != name) continue;
    std::string stat;
    std::getline(std::ifstream(task.path() / "stat"), stat);
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) utime = std::stoull(field);
      if (i == 15) stime = std::stoull(field);
    }
    total += static_cast<double>(utime + stime) / tick;
  }
  return total;
}

void BenchCopy(const char* label, Display* display, X11ScreenGrabber::Method method) {
  X11ScreenGrabber grabber(display, method);
  X11CursorOverlay cursor(display);
  X11ClickWatcher clicks(display);
  const ClickAnimationStyle style{{true, true}, {0x0000FF, 0xFF0000}, 30};
  const double cpu0 = ProcessCpuSeconds();
  const auto wall0 = std::chrono::steady_clock::now();
  int grabbed = 0;
  for (int i = 0; i < kFrames; ++i) {
    std::uint8_t* pixels = nullptr;
    std::uint32_t stride = 0;
    if (!grabber.Grab(kMonitor, &pixels, &stride)) continue;
    const BgrxFrame frame{pixels, stride, 1920, 1080};
    cursor.Draw(frame, kMonitor);
    clicks.Draw(frame, kMonitor, style);
    ++grabbed;
  }
  const double cpu = ProcessCpuSeconds() - cpu0;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  std::printf("%-32s %4d frames  client CPU %.2f ms/frame  wall %.2f ms/frame\n", label, grabbed,
              cpu * 1000 / grabbed, wall * 1000 / grabbed);
}

struct EngineRun {
  double process;        // CPU seconds of the whole process over kRun
  double captureThread;  // of the source's own thread over kRun
};

// The engine running for kRun, with or without a shown monitor source.
EngineRun RunEngine(bool withSource) {
  g_defaultCoreVideoParam = CoreVideoParam{};
  g_defaultCoreVideoParam.width = 1920;
  g_defaultCoreVideoParam.height = 1080;
  g_defaultCoreVideoParam.fpsNum = kFps;
  CObsEngine* engine = CObsEngine::GetInstance();
  engine->Init();
  obs_scene_t* scene = obs_scene_create("bench scene");
  IRecSrc* src = nullptr;
  if (withSource) {
    src = engine->CreateSource(RecSrcMonitor);
    obs_source_t* source = src->GetObsSrc()->GetSource();
    obs_scene_add(scene, source);
    obs_source_release(source);
  }
  // As a recording wants the pictures: the source grabs nothing while nobody does.
  capture_demand::AddRecording();
  obs_set_output_source(0, obs_scene_get_source(scene));
  std::this_thread::sleep_for(std::chrono::seconds(1));  // let the pipeline settle
  const double cpu0 = ProcessCpuSeconds();
  const double thread0 = ThreadCpuSeconds(kCaptureThreadName);
  std::this_thread::sleep_for(kRun);
  const EngineRun run{ProcessCpuSeconds() - cpu0, ThreadCpuSeconds(kCaptureThreadName) - thread0};
  obs_set_output_source(0, nullptr);
  capture_demand::RemoveRecording();
  obs_scene_release(scene);
  engine->DestroySource(&src);
  CObsEngine::DeleteInstance();
  return run;
}

}  // namespace

int main() {
  if (!std::getenv("DISPLAY")) {
    std::printf("bench_capture: skipped (needs an X display)\n");
    return 0;
  }
  std::printf("monitor capture of 1920x1080, cursor and click animation drawn\n");
  Display* display = XOpenDisplay(nullptr);
  BenchCopy("copy via shared memory", display, X11ScreenGrabber::Method::SharedMemory);
  BenchCopy("copy via plain requests", display, X11ScreenGrabber::Method::Plain);
  XCloseDisplay(display);
  const EngineRun idle = RunEngine(false);
  const EngineRun shown = RunEngine(true);
  const double frames = static_cast<double>(kFps) * std::chrono::duration<double>(kRun).count();
  const auto seconds = static_cast<long long>(kRun.count());
  std::printf("engine 1080p%d, empty scene:          %.2f CPU-s per %llds\n", kFps, idle.process, seconds);
  std::printf("engine 1080p%d, monitor source shown: %.2f CPU-s per %llds\n", kFps, shown.process, seconds);
  std::printf("monitor source's own thread:          %.2f ms CPU per 1080p frame\n",
              shown.captureThread * 1000 / frames);
  std::printf("monitor source in the engine:         %.2f ms CPU per 1080p frame (with its upload and drawing)\n",
              (shown.process - idle.process) * 1000 / frames);
  return 0;
}
