// The magnifier on the test X server over a painted checkerboard: what it shows under the
// cross-hair, where it goes at the screen's edges, its size at another kit scale, and how many
// captures a flood of pointer moves keeps alive.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/program_controls.h"
#include "ui/magnifier/SCtrlMagnifier.h"
#include "ui/magnifier/SDlgMagnifier.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

using namespace SOUI;

namespace {

constexpr int kDesktopWidth = 3840;
constexpr int kDesktopHeight = 1080;
constexpr int kCell = 8;
constexpr QRgb kLight = qRgb(0xC0, 0x30, 0x30);
constexpr QRgb kDark = qRgb(0x30, 0x30, 0x30);
constexpr QRgb kOdd = qRgb(0x20, 0xE0, 0x40);
constexpr QRgb kCorner = qRgb(0x30, 0x60, 0xF0);
constexpr QPoint kOddAt(600, 403);
// Opaque red with a little blue, and light grey.
constexpr QRgb kCross = qRgb(0xFF, 0x00, 0x0A);
constexpr QRgb kBorder = qRgb(0xC4, 0xC4, 0xC4);

QRgb CheckerAt(int x, int y) { return ((x / kCell + y / kCell) % 2) ? kDark : kLight; }

// The whole desktop painted as a checkerboard with one odd pixel, and another in the top-left
// corner.
class Checkerboard : public QWidget {
 public:
  Checkerboard() {
    setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    setGeometry(0, 0, kDesktopWidth, kDesktopHeight);
    picture_ = QImage(kDesktopWidth, kDesktopHeight, QImage::Format_RGB32);
    for (int y = 0; y < kDesktopHeight; ++y)
      for (int x = 0; x < kDesktopWidth; ++x) picture_.setPixel(x, y, CheckerAt(x, y));
    picture_.setPixel(kOddAt, kOdd);
    picture_.setPixel(0, 0, kCorner);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

 private:
  QImage picture_;
};

class MagnifierWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    ui_test::RegisterProgramControls();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    board_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(board_.windowHandle()));
    QTest::qWait(100);
    ASSERT_NE(magnifier_.Create(nullptr), nullptr);
    ASSERT_NE(magnifier_.GetMagnifier(), nullptr);
  }
  void TearDown() override {
    magnifier_.Close();
    if (setup_) TearDownUiResources(std::move(setup_));
  }

  // Moves the pointer, asks as the region dialog does, and waits until the window was placed and
  // has painted a picture taken after the move.
  QImage ShowAt(int x, int y) {
    SCtrlMagnifier* control = magnifier_.GetMagnifier();
    Settle();
    const unsigned before = control->GetStoredFrames();
    input_.MovePointer(x, y);
    magnifier_.PostMessage(WM_MAGNIFIER_UPDATE);
    EXPECT_TRUE(VELMARIS_WAIT_FOR(control->GetStoredFrames() > before && control->GetCaptureTaskCount() == 0, 5000));
    EXPECT_TRUE(VELMARIS_WAIT_FOR(control->GetPaintedFrames() > 0, 5000));
    return Shown();
  }
  // No capture runs or waits, nor is asked for.
  void Settle() {
    SCtrlMagnifier* control = magnifier_.GetMagnifier();
    do QTest::qWait(50);
    while (control->GetCaptureTaskCount() != 0);
  }
  QImage Shown() { return magnifier_.GetNativeWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  RECT Placed() {
    RECT rc{};
    GetWindowRect(magnifier_.m_hWnd, &rc);
    return rc;
  }

  std::unique_ptr<UiResourceSetup> setup_;
  Checkerboard board_;
  XTestInput input_;
  SDlgMagnifier magnifier_;
};

TEST_F(MagnifierWindowTest, ThePointersPixelShowsEnlargedUnderTheCrossHairWithinTheBorder) {
  const QImage shown = ShowAt(kOddAt.x(), kOddAt.y());
  ASSERT_EQ(shown.size(), QSize(120, 120));
  // 30 pixels either side, twice as large: the pointer's pixel covers 60..61 in both directions,
  // of which the cross-hair takes row and column 60.
  EXPECT_EQ(shown.pixel(61, 61), kOdd);
  EXPECT_EQ(shown.pixel(60, 30), kCross);
  EXPECT_EQ(shown.pixel(30, 60), kCross);
  EXPECT_EQ(shown.pixel(0, 30), kBorder);
  EXPECT_EQ(shown.pixel(119, 90), kBorder);
  // Its neighbours keep the checkerboard's colours, each two pixels wide.
  EXPECT_EQ(shown.pixel(63, 61), CheckerAt(kOddAt.x() + 1, kOddAt.y()));
  EXPECT_EQ(shown.pixel(61, 65), CheckerAt(kOddAt.x(), kOddAt.y() + 2));
  const RECT at = Placed();
  EXPECT_EQ(at.left, kOddAt.x() + 30);
  EXPECT_EQ(at.top, kOddAt.y() + 30);
}

TEST_F(MagnifierWindowTest, AtTheEdgesThePictureKeepsItsPlaceAndTheWindowMovesAside) {
  QImage shown = ShowAt(0, 0);
  RECT at = Placed();
  EXPECT_EQ(at.left, 30);
  EXPECT_EQ(at.top, 30);
  // The screen's corner pixel lands at the cross-hair; nothing lies above or left of it.
  EXPECT_EQ(shown.pixel(61, 61), kCorner);
  EXPECT_EQ(shown.pixel(90, 90), CheckerAt(14, 14));
  for (const QPoint empty : {QPoint(20, 20), QPoint(40, 90), QPoint(90, 40)}) {
    EXPECT_NE(shown.pixel(empty), kLight) << empty.x() << "," << empty.y();
    EXPECT_NE(shown.pixel(empty), kDark) << empty.x() << "," << empty.y();
  }

  struct Case {
    const char* what;
    QPoint pointer;
    LONG left, top;
  } const cases[] = {
      {"right edge of the second monitor", {3835, 500}, 3835 - 150, 530},
      {"bottom edge", {600, 1075}, 630, 1075 - 150},
  };
  for (const Case& c : cases) {
    ShowAt(c.pointer.x(), c.pointer.y());
    at = Placed();
    EXPECT_EQ(at.left, c.left) << c.what;
    EXPECT_EQ(at.top, c.top) << c.what;
  }
}

TEST_F(MagnifierWindowTest, At150PercentTheWindowIs180PixelsAndZoomsThreeTimes) {
  magnifier_.SetScale(150);
  EXPECT_EQ(magnifier_.GetMagnifier()->GetEffectiveZoom(), 3);
  ShowAt(kOddAt.x(), kOddAt.y());
  const RECT at = Placed();
  EXPECT_EQ(at.right - at.left, 180);
  EXPECT_EQ(at.bottom - at.top, 180);
  // Half of 180 over the zoom, halved: 30.
  EXPECT_EQ(at.left, kOddAt.x() + 30);
}

TEST_F(MagnifierWindowTest, AFloodOfUpdatesKeepsAtMostTwoCapturesAndEndsOnTheLastPointer) {
  // Slow grabs, as on a loaded machine: the pointer moves faster than pictures come.
  magnifier_.SetPictureSource([](const RECT& rect) {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    return GrabScreenPicture(rect);
  });
  SCtrlMagnifier* control = magnifier_.GetMagnifier();
  std::atomic<bool> sampling{true};
  std::atomic<size_t> most{0};
  std::thread sampler([&] {
    while (sampling) {
      most = std::max<size_t>(most, control->GetCaptureTaskCount());
      std::this_thread::yield();
    }
  });
  for (int i = 0; i < 1000; ++i) {
    if (i % 50 == 0) input_.MovePointer(300 + i, 300 + i / 2);
    magnifier_.PostMessage(WM_MAGNIFIER_UPDATE);
    if (i % 10 == 0) QCoreApplication::processEvents();
  }
  const QImage last = ShowAt(kOddAt.x(), kOddAt.y());
  sampling = false;
  sampler.join();
  EXPECT_LE(most.load(), 2u);
  EXPECT_GE(most.load(), 1u);
  EXPECT_EQ(last.pixel(61, 61), kOdd);
}

}  // namespace
