#include "tests/app/startup/program/golden_grab.h"

#include <cstdlib>
#include <thread>

#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"

namespace program_test {
namespace {

constexpr int kChannelTolerance = 24;

bool Near(QRgb p, QRgb q) {
  return std::abs(qRed(p) - qRed(q)) <= kChannelTolerance && std::abs(qGreen(p) - qGreen(q)) <= kChannelTolerance &&
         std::abs(qBlue(p) - qBlue(q)) <= kChannelTolerance;
}

}  // namespace

QImage Grab(const RECT& area) {
  const auto pixels = ScreenArea(area);
  const int width = area.right - area.left, height = area.bottom - area.top;
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, static_cast<QRgb>(0xFF000000 | pixels[y * width + x]));
  return image;
}

bool RegeneratingGoldens() { return std::getenv("VELMARIS_REGENERATE_GOLDEN") != nullptr; }

std::filesystem::path GoldenPath(const char* fileName) { return std::filesystem::path(GOLDEN_DIR) / fileName; }

int DifferingPerMille(const QImage& a, const QImage& b, const std::function<bool(int, int)>& counted) {
  if (a.size() != b.size()) return 1000;
  long differing = 0, total = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (counted && !counted(x, y)) continue;
      ++total;
      if (!Near(a.pixel(x, y), b.pixel(x, y))) ++differing;
    }
  return total == 0 ? 0 : static_cast<int>(differing * 1000 / total);
}

bool WriteSettledGolden(const RECT& area, const std::filesystem::path& golden, const std::function<bool()>& ready) {
  QImage grab;
  const bool settled = Eventually([&] {
    const QImage before = Grab(area);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    grab = Grab(area);
    return before == grab && (!ready || ready());
  }, std::chrono::seconds(60));
  if (!settled) return false;
  std::filesystem::create_directories(golden.parent_path());
  return grab.save(QString::fromStdString(golden.string()), "PNG");
}

}  // namespace program_test
