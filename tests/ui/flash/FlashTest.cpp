// The screenshot flash on the test X server (no compositing manager): what the screen shows at
// each step, when it ends, and that the mouse goes through it.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "tests/support/XTestInput.h"
#include "tests/ui/program_controls.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "ui/flash/SDlgShinig.h"
#include "ui/flash/flash_fade.h"
#include "ui/mainwnd/MainViews.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

using namespace SOUI;

namespace {

constexpr QRgb kBelow = qRgb(40, 80, 160);
constexpr RECT kArea{200, 150, 400, 250};

// Another program's window under the flash, in one colour, counting the presses it gets.
class PaintedWindow : public QWidget {
 public:
  PaintedWindow() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(kBelow));
    setPalette(p);
    setGeometry(kArea.left - 50, kArea.top - 50, 300, 200);
  }
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// The colour below lightened by the white layer (alpha 55) drawn at `opacity`.
int Lightened(int channel, int opacity) {
  const double a = 55.0 / 255.0 * opacity / 255.0;
  return static_cast<int>(channel + (255 - channel) * a + 0.5);
}

class FlashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    ui_test::RegisterProgramControls();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    input_.MovePointer(3000, 1000);
    below_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(below_.windowHandle()));
    ASSERT_EVENTUALLY(GrabScreen(kArea).pixel(100, 50) == kBelow);
    ASSERT_NE(GetShiningDlg()->Create(), nullptr);
  }
  void TearDown() override {
    DeleteShiningDlg();
    if (setup_) TearDownUiResources(std::move(setup_));
  }

  static void Tick(int count) {
    SDlgShinig* flash = GetShiningDlg();
    flash->KillTimer(SDlgShinig::kFadeTimer);
    for (int i = 0; i < count; ++i) flash->SendMessage(WM_TIMER, SDlgShinig::kFadeTimer);
  }
  static void Flash() { GetShiningDlg()->Flash(kArea.left, kArea.top, kArea.right, kArea.bottom); }
  // What the screen shows in the middle of the area.
  static QRgb Middle() { return GrabScreen(kArea).pixel(100, 50); }
  static bool ShowsOpacity(int opacity) {
    const QRgb seen = Middle();
    return std::abs(qRed(seen) - Lightened(qRed(kBelow), opacity)) <= 2 &&
           std::abs(qGreen(seen) - Lightened(qGreen(kBelow), opacity)) <= 2 &&
           std::abs(qBlue(seen) - Lightened(qBlue(kBelow), opacity)) <= 2;
  }

  XTestInput input_;
  PaintedWindow below_;
  std::unique_ptr<UiResourceSetup> setup_;
};

TEST(FlashFade, OpacityFallsByATenthOfFullPerStep) {
  const std::pair<float, int> steps[] = {{100, 255}, {90, 229}, {80, 204}, {50, 127}, {10, 25}};
  for (const auto& [level, opacity] : steps) EXPECT_EQ(FlashOpacity(level), opacity) << level;
}

TEST_F(FlashTest, TheScreenShowsTheAreaLightenedAtEachLevelThenNothing) {
  Flash();
  Tick(0);
  SDlgShinig* flash = GetShiningDlg();
  ASSERT_EVENTUALLY(flash->GetWindowRect() == CRect(kArea.left, kArea.top, kArea.right, kArea.bottom));
  for (int step = 0; step < 10; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(flash->GetLevel(), 100.0f - 10.0f * step);
    const int opacity = FlashOpacity(flash->GetLevel());
    EXPECT_EQ(flash->GetOpacity(), opacity);
    ASSERT_EVENTUALLY(ShowsOpacity(opacity)) << std::hex << Middle();
    Tick(1);
  }
  EXPECT_FALSE(flash->IsWindowVisible());
  EXPECT_EQ(flash->GetOpacity(), 255);
  EXPECT_EQ(flash->GetLevel(), 100.0f);
  ASSERT_EVENTUALLY(Middle() == kBelow);
}

TEST_F(FlashTest, ASecondFlashStartsAgainAndEndsTenStepsLater) {
  Flash();
  Tick(5);
  Flash();
  Tick(0);
  SDlgShinig* flash = GetShiningDlg();
  EXPECT_EQ(flash->GetOpacity(), 255);
  ASSERT_EVENTUALLY(ShowsOpacity(255));
  Tick(9);
  EXPECT_TRUE(flash->IsWindowVisible());
  Tick(1);
  EXPECT_FALSE(flash->IsWindowVisible());
}

TEST_F(FlashTest, AClickDuringTheFlashReachesTheWindowBelow) {
  Flash();
  Tick(0);
  ASSERT_EVENTUALLY(ShowsOpacity(255));
  input_.Click(kArea.left + 100, kArea.top + 50);
  ASSERT_EVENTUALLY(below_.presses == 1);
  EXPECT_TRUE(GetShiningDlg()->IsWindowVisible());
}

TEST_F(FlashTest, TheViewsFlashTheSecondMonitorWhole) {
  MainViews views;
  views.Flash(1920, 0, 3840, 1080);
  Tick(0);
  SDlgShinig* flash = GetShiningDlg();
  ASSERT_EVENTUALLY(flash->IsWindowVisible() && flash->GetWindowRect() == CRect(1920, 0, 3840, 1080));
  EXPECT_EQ(flash->GetLevel(), 100.0f);
}

}  // namespace
