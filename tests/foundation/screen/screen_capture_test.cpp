#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <tuple>
#include <vector>

#include "foundation/screen/CScreenCapture.h"
#include "foundation/screen/image_files.h"
#include "painted_monitor.h"
#include "tests/platform/win32/shell/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kJpegTolerance = 24;

HWND AsHwnd(std::uint32_t window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

std::uint32_t Rgb(GpBitmap* bitmap, int x, int y) {
  ARGB colour = 0;
  EXPECT_EQ(GdipBitmapGetPixel(bitmap, x, y, &colour), Gdiplus::Ok);
  return colour & 0xFFFFFF;
}

int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift : {0, 8, 16})
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return worst;
}

class ScreenCaptureTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    ASSERT_TRUE(monitor_.ok());
    dir_ = folder_.path();
  }

  // Captures the second monitor until the painted window shows (the server maps it asynchronously).
  GpBitmap* CaptureSecondMonitor(CScreenCapture& capture) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      capture.Prepare(nullptr, PaintedMonitor::kLeft, 0, PaintedMonitor::kLeft + PaintedMonitor::kWidth,
                      PaintedMonitor::kHeight);
      GpBitmap* bitmap = capture.Capture();
      if (bitmap && Rgb(bitmap, PaintedMonitor::kMarkerAt, PaintedMonitor::kMarkerAt) == PaintedMonitor::kMarkerColour &&
          Painted(bitmap))
        return bitmap;
      if (bitmap) GdipDisposeImage(bitmap);
      if (std::chrono::steady_clock::now() > deadline) return nullptr;
      monitor_.Paint();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  // The points ExpectPainted looks at, as (x, y, expected colour).
  static std::vector<std::tuple<int, int, std::uint32_t>> CheckedPoints() {
    std::vector<std::tuple<int, int, std::uint32_t>> points;
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        const int x = column * PaintedMonitor::kCellWidth, y = row * PaintedMonitor::kCellHeight;
        for (auto [px, py] : {std::pair{x + 200, y + 200}, {x + PaintedMonitor::kCellWidth - 1, y},
                              {x, y + PaintedMonitor::kCellHeight - 1}})
          points.emplace_back(px, py, PaintedMonitor::ColourAt(px, py));
      }
    }
    return points;
  }

  static bool Painted(GpBitmap* bitmap) {
    for (auto [x, y, colour] : CheckedPoints()) {
      ARGB argb = 0;
      if (GdipBitmapGetPixel(bitmap, x, y, &argb) != Gdiplus::Ok || (argb & 0xFFFFFF) != colour) return false;
    }
    return true;
  }

  void ExpectPainted(GpBitmap* bitmap) {
    UINT width = 0, height = 0;
    GdipGetImageWidth(bitmap, &width);
    GdipGetImageHeight(bitmap, &height);
    ASSERT_EQ(width, static_cast<UINT>(PaintedMonitor::kWidth));
    ASSERT_EQ(height, static_cast<UINT>(PaintedMonitor::kHeight));
    // Cell corners and the marker's edges catch offsets, flips and swapped channels.
    for (auto [px, py, colour] : CheckedPoints()) EXPECT_EQ(Rgb(bitmap, px, py), colour) << px << "," << py;
    const int m = PaintedMonitor::kMarkerAt, s = PaintedMonitor::kMarkerSize;
    EXPECT_EQ(Rgb(bitmap, m - 1, m), PaintedMonitor::CellColour(0, 0));
    EXPECT_EQ(Rgb(bitmap, m + s - 1, m + s - 1), PaintedMonitor::kMarkerColour);
    EXPECT_EQ(Rgb(bitmap, m + s, m + s - 1), PaintedMonitor::CellColour(0, 0));
  }

  PaintedMonitor monitor_;
  TempFolder folder_;
  fs::path dir_;
};

}  // namespace

TEST_F(ScreenCaptureTest, SecondMonitorSavedAsPngAndJpegReadsBack) {
  CScreenCapture capture;
  GpBitmap* bitmap = CaptureSecondMonitor(capture);
  ASSERT_NE(bitmap, nullptr) << "the painted window never showed";
  ExpectPainted(bitmap);

  const std::wstring png = (dir_ / "grab.png").wstring();
  const std::wstring jpeg = (dir_ / "grab.jpeg").wstring();
  ASSERT_TRUE(SaveBitmapToFile(png, bitmap, 100));
  ASSERT_TRUE(SaveBitmapToFile(jpeg, bitmap, 90));

  const QImage fromPng(QString::fromStdWString(png));
  ASSERT_EQ(fromPng.size(), QSize(PaintedMonitor::kWidth, PaintedMonitor::kHeight));
  int pngMismatches = 0;
  for (int y = 0; y < PaintedMonitor::kHeight; ++y)
    for (int x = 0; x < PaintedMonitor::kWidth; ++x)
      if ((fromPng.pixel(x, y) & 0xFFFFFF) != PaintedMonitor::ColourAt(x, y)) ++pngMismatches;
  EXPECT_EQ(pngMismatches, 0);

  const QImage fromJpeg(QString::fromStdWString(jpeg));
  ASSERT_EQ(fromJpeg.size(), QSize(PaintedMonitor::kWidth, PaintedMonitor::kHeight));
  // Away from colour edges JPEG keeps colours close; at the edges it may ring.
  int worst = 0;
  for (int y = 4; y < PaintedMonitor::kHeight; y += 7) {
    for (int x = 4; x < PaintedMonitor::kWidth; x += 7) {
      const bool nearEdge = x % PaintedMonitor::kCellWidth < 8 || x % PaintedMonitor::kCellWidth > 471 ||
                            y % PaintedMonitor::kCellHeight < 8 || y % PaintedMonitor::kCellHeight > 261 ||
                            (x >= 92 && x < 118 && y >= 92 && y < 118);
      if (!nearEdge) worst = std::max(worst, ChannelDistance(fromJpeg.pixel(x, y), PaintedMonitor::ColourAt(x, y)));
    }
  }
  EXPECT_LE(worst, kJpegTolerance);
  GdipDisposeImage(bitmap);
}

TEST_F(ScreenCaptureTest, WindowTargetAndMovedRectangle) {
  CScreenCapture desktop;
  GpBitmap* first = CaptureSecondMonitor(desktop);
  ASSERT_NE(first, nullptr);
  GdipDisposeImage(first);

  CScreenCapture capture;
  capture.SetTarget(AsHwnd(monitor_.window()));
  const RECT target = CScreenCapture::GetTargetRect(AsHwnd(monitor_.window()));
  EXPECT_EQ(target.left, PaintedMonitor::kLeft);
  EXPECT_EQ(target.right, PaintedMonitor::kLeft + PaintedMonitor::kWidth);
  // The window is read directly: a part another client's window passed over reads black until the
  // painter draws it again, so read until the picture is whole (or the time is up).
  GpBitmap* window = nullptr;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    window = capture.Capture();
    ASSERT_NE(window, nullptr);
    if (Painted(window)) break;
    if (std::chrono::steady_clock::now() > deadline) break;
    GdipDisposeImage(window);
    monitor_.Paint();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ExpectPainted(window);
  GdipDisposeImage(window);

  // A rectangle of the same size moved one cell to the right shows the next cell.
  const int w = PaintedMonitor::kCellWidth, h = PaintedMonitor::kCellHeight;
  capture.Prepare(AsHwnd(monitor_.window()), 0, 0, w, h);
  capture.Prepare(AsHwnd(monitor_.window()), w, h, 2 * w, 2 * h);
  GpBitmap* cell = nullptr;
  for (;;) {  // read until whole, as above
    cell = capture.Capture();
    ASSERT_NE(cell, nullptr);
    if (Rgb(cell, 0, 0) == PaintedMonitor::CellColour(1, 1) &&
        Rgb(cell, w - 1, h - 1) == PaintedMonitor::CellColour(1, 1))
      break;
    if (std::chrono::steady_clock::now() > deadline) break;
    GdipDisposeImage(cell);
    monitor_.Paint();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(Rgb(cell, 0, 0), PaintedMonitor::CellColour(1, 1));
  EXPECT_EQ(Rgb(cell, w - 1, h - 1), PaintedMonitor::CellColour(1, 1));
  GdipDisposeImage(cell);

  EXPECT_TRUE(capture.SaveToFile((dir_ / "cell.png").wstring()));
  EXPECT_EQ(QImage(QString::fromStdWString((dir_ / "cell.png").wstring())).pixel(5, 5) & 0xFFFFFF,
            PaintedMonitor::CellColour(1, 1));
}

TEST_F(ScreenCaptureTest, DesktopTargetIsTheUnionOfMonitors) {
  const RECT all = CScreenCapture::GetTargetRect(nullptr);
  EXPECT_EQ(all.left, 0);
  EXPECT_EQ(all.top, 0);
  EXPECT_EQ(all.right, 3840);
  EXPECT_EQ(all.bottom, 1080);
}
