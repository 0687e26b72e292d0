// Moves the magnifier over the screen and prints the time from each update request (the message
// the region dialog posts at a pointer move) to the frame painted with the new picture, at the
// kit scales 100 % and 200 %. Needs an X display: the pictures are taken from the screen.
//
// Usage: magnifier [updates per scale]
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/support/bench_measure.h"
#include "platform/kit/host/SApplication.h"
#include "platform/win32/process/window_functions.h"
#include "ui/magnifier/SCtrlMagnifier.h"
#include "ui/magnifier/SDlgMagnifier.h"

namespace {

constexpr int kScales[] = {100, 200};

// Milliseconds per update, or empty when a frame never came.
std::vector<double> Measure(SOUI::SDlgMagnifier& magnifier, int updates) {
  SOUI::SCtrlMagnifier* control = magnifier.GetMagnifier();
  std::vector<double> times;
  for (int i = 0; i < updates; ++i) {
    const unsigned painted = control->GetPaintedFrames();
    const auto t = std::chrono::steady_clock::now();
    magnifier.PostMessage(WM_MAGNIFIER_UPDATE);
    while (control->GetPaintedFrames() == painted) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      if (bench::MsSince(t) > 5000) {
        std::fprintf(stderr, "no frame within 5 s: %u pictures stored, %u painted\n", control->GetStoredFrames(),
                     control->GetPaintedFrames());
        return {};
      }
    }
    times.push_back(bench::MsSince(t));
  }
  return times;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "magnifier: needs an X display\n");
    return 1;
  }
  QApplication qapp(argc, argv);
  const int updates = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  auto* factory = new SOUI::IRenderFactory;
  SOUI::SApplication app(factory, nullptr);
  factory->Release();
  app.TplRegisterFactory<SOUI::SCtrlMagnifier>();

  std::printf("magnifier: %d updates per scale, update request to painted frame\n", updates);
  for (const int scale : kScales) {
    SOUI::SDlgMagnifier magnifier;
    if (!magnifier.Create(nullptr) || !magnifier.GetMagnifier()) {
      std::fprintf(stderr, "no magnifier window\n");
      return 1;
    }
    magnifier.SetScale(scale);
    Measure(magnifier, 5);  // the grabber's first bitmap and the first paints
    const std::vector<double> times = Measure(magnifier, updates);
    if (times.empty()) {
      std::fprintf(stderr, "no frame was painted at %d %%\n", scale);
      return 1;
    }
    double sum = 0;
    for (double t : times) sum += t;
    RECT placed{};
    GetWindowRect(magnifier.m_hWnd, &placed);
    std::printf("%3d %% (%d px, zoom %d): mean %6.2f ms, median %6.2f ms, 95th %6.2f ms\n", scale,
                placed.right - placed.left, magnifier.GetMagnifier()->GetEffectiveZoom(), sum / times.size(),
                Percentile(times, 0.5), Percentile(times, 0.95));
    magnifier.Close();
  }
  return 0;
}
