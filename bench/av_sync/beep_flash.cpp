#include "bench/av_sync/beep_flash.h"

#include <X11/Xlib.h>
#include <pthread.h>
#include <pulse/simple.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kRate = 48000;
constexpr int kBlockMs = 10;
// Long enough that a busy machine never lets the stream run dry, which would move every later
// beep off its second.
constexpr std::uint32_t kBufferMs = 300;

// False when the system refuses real-time priority (not root, no such right).
bool RunInRealTime() {
  sched_param param{};
  param.sched_priority = sched_get_priority_min(SCHED_FIFO);
  return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

std::int64_t SteadyNs(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

constexpr int kMarkCell = 24;
constexpr int kMarkBits = 4;  // 1 << kMarkBits marks

}  // namespace

static_assert(BeepFlash::kMarks == 1 << kMarkBits);

int BeepFlash::MarkOfPitch(double hz) {
  const long mark = std::lround((hz - BeepHz(0)) / (BeepHz(1) - BeepHz(0)));
  return mark >= 0 && mark < kMarks ? static_cast<int>(mark) : -1;
}

// A row along the square's bottom, clear of its middle, which tells a flash.
std::vector<std::pair<int, int>> BeepFlash::MarkCells() {
  std::vector<std::pair<int, int>> cells;
  for (int bit = 0; bit < kMarkBits; ++bit)
    cells.emplace_back(kSquare * (2 * bit + 1) / (2 * kMarkBits), kSquare - kMarkCell);
  return cells;
}

BeepFlash::BeepFlash() : player_([this] { Play(); }), drawer_([this] { Draw(); }) {}

BeepFlash::~BeepFlash() {
  stop_ = true;
  player_.join();
  drawer_.join();
}

void BeepFlash::Play() {
  if (!RunInRealTime()) realTime_ = false;
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, kRate, 1};
  const auto unset = static_cast<std::uint32_t>(-1);
  const pa_buffer_attr buffer{unset, static_cast<std::uint32_t>(pa_usec_to_bytes(kBufferMs * 1000, &spec)), unset,
                              unset, unset};
  int error = 0;
  pa_simple* out = pa_simple_new(nullptr, "beep", PA_STREAM_PLAYBACK, std::getenv("VELMARIS_TEST_SINK"), "beep",
                                 &spec, nullptr, &buffer, &error);
  if (!out) return;
  constexpr std::uint32_t kBlock = kRate * kBlockMs / 1000;
  constexpr std::uint32_t kPeriod = kRate * kPeriodMs / 1000;
  constexpr std::uint32_t kBeep = kRate * kBeepMs / 1000;
  std::vector<float> block(kBlock);
  // A second of silence first: the first beep is written once the stream plays steadily.
  for (std::uint64_t n = 0; !stop_; n += kBlock) {
    const std::uint64_t inPeriod = n % kPeriod;
    const bool beeping = n >= kPeriod && inPeriod < kBeep;
    const double hz = BeepHz(static_cast<int>((n / kPeriod + kMarks - 1) % kMarks));
    for (std::uint32_t i = 0; i < kBlock; ++i)
      block[i] = beeping ? kBeepAmplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * (inPeriod + i) / kRate))
                         : 0.0f;
    if (pa_simple_write(out, block.data(), block.size() * sizeof(float), &error) < 0) break;
    if (n == kPeriod) {
      // The block just written is heard once what lies before it in the buffer has played.
      const pa_usec_t latency = pa_simple_get_latency(out, &error);
      const auto heardIn = std::chrono::microseconds(static_cast<long long>(latency)) - std::chrono::milliseconds(kBlockMs);
      firstBeepNs_ = SteadyNs(Clock::now() + std::max<Clock::duration>(heardIn, Clock::duration::zero()));
    }
  }
  pa_simple_free(out);
}

void BeepFlash::Draw() {
  if (!RunInRealTime()) realTime_ = false;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attrs{};
  attrs.override_redirect = True;
  attrs.background_pixel = BlackPixel(display, screen);
  const Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, kSquare, kSquare, 0, CopyFromParent,
                                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attrs);
  XMapRaised(display, window);
  GC gc = XCreateGC(display, window, 0, nullptr);
  // Drawn aside and copied in one request, so that no grab sees a flash without its mark.
  const Pixmap canvas = XCreatePixmap(display, window, kSquare, kSquare, DefaultDepth(display, screen));
  const auto paint = [&](bool white, int mark) {
    XSetForeground(display, gc, white ? WhitePixel(display, screen) : BlackPixel(display, screen));
    XFillRectangle(display, canvas, gc, 0, 0, kSquare, kSquare);
    XSetForeground(display, gc, BlackPixel(display, screen));
    const auto cells = MarkCells();
    for (int bit = 0; white && bit < kMarkBits; ++bit)
      if (!((mark >> bit) & 1))
        XFillRectangle(display, canvas, gc, cells[bit].first - kMarkCell / 2, cells[bit].second - kMarkCell / 2,
                       kMarkCell, kMarkCell);
    XCopyArea(display, canvas, window, gc, 0, 0, kSquare, kSquare, 0, 0);
    XSync(display, False);
  };
  paint(false, 0);
  while (!stop_ && firstBeepNs_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const Clock::time_point first{std::chrono::nanoseconds(firstBeepNs_.load())};
  for (int beep = 0; !stop_; ++beep) {
    const Clock::time_point on = first + std::chrono::milliseconds(beep * kPeriodMs);
    std::this_thread::sleep_until(on);
    paint(true, beep % kMarks);
    std::this_thread::sleep_until(on + std::chrono::milliseconds(kBeepMs));
    paint(false, 0);
  }
  XFreeGC(display, gc);
  XFreePixmap(display, canvas);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
}
